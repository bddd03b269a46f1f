#include "input_file_commands/catalogue_normalization.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/large_buffer.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/catalogue_check.hpp"
#include "files/catalogue_reversal.hpp"
#include "files/file_digest.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "files/normalization_text.hpp"

namespace pelgor {

namespace {

constexpr std::string_view LineBreak = "\r\n";
// Widths of the normal layout: X, Y, H after the 8-byte name.
constexpr std::size_t NormalXWidth = 11;
constexpr std::size_t NormalYWidth = 12;
constexpr std::size_t NormalHWidth = 9;
constexpr std::size_t NormalLineBytes = 8 + 11 + 12 + 9 + 2;  // with the line break

// Line 1 as a decimal integer; 0 when it is not one.
std::int64_t declaredCount(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return 0;
    }
    return value;
}

// The normal catalogue as the pane shows it, with its point count below.
PaneText paneLines(std::string catalogue, std::size_t pointCount) {
    PaneText lines = PaneText::fromText(std::move(catalogue));
    lines.append("");
    lines.append("- Всего пунктов: " + std::to_string(pointCount));
    return lines;
}

}  // namespace

void appendNormalPointLine(std::string& out, std::string_view name, double x, double y, double h) {
    out.append(rightAligned(name, NameFieldBytes));
    appendNumberField(out, x, 3, NormalXWidth);
    appendNumberField(out, y, 3, NormalYWidth);
    appendNumberField(out, h, 3, NormalHWidth);
}

namespace {

// The check step on the catalogue's bytes: the check-layout text, and
// whether it differs from the bytes; nothing after telling the user why the
// catalogue is refused.
struct CheckedCatalogue {
    std::string text;
    bool changed = false;
    bool countLineAdded = false;  // the first line was a point, not the count
};

std::optional<CheckedCatalogue> checkCatalogue(MainForm& form, std::string bytes) {
    removeByteOrderMarks(bytes);
    const std::string_view typed = bytes;
    if (const auto line = firstLineNotUtf8(typed)) {
        form.window.inform(notUtf8Message(CatalogueFile, *line));
        return std::nullopt;
    }

    // First pass: the point count, and room for the whole checked text.
    LineCursor counter(typed);
    std::string_view line;
    if (!counter.next(line)) {
        form.window.inform("Проверить структуру: файл Obcat.txt пуст");
        return std::nullopt;
    }
    const std::string_view firstLine = line;
    // A first line that is itself a point (the count line deleted by hand)
    // is kept as a point, with a count line in front of it.
    const bool firstIsPoint = isPointLine(firstLine);
    std::size_t pointCount = firstIsPoint ? 1 : 0;
    std::size_t room = firstLine.size() + 24;
    while (counter.next(line)) {
        if (!trimmed(line).empty()) {
            ++pointCount;
        }
        room += line.size() + 8;  // most lines grow by a few blanks at most
    }

    std::string checked;
    reserveLarge(checked, room);
    const std::int64_t declared = declaredCount(trimmed(firstLine));
    bool changed = false;
    std::string scratch;
    if (firstIsPoint || declared < 0 || static_cast<std::size_t>(declared) != pointCount) {
        checked.append(std::to_string(pointCount));
        changed = true;
    } else {
        checked.append(firstLine);
    }
    checked.append(LineBreak);
    if (firstIsPoint) {
        checkLine(checked, firstLine, 1, scratch);
        checked.append(LineBreak);
    }

    LineCursor cursor(typed);
    cursor.next(line);
    std::size_t lineNumber = 1;
    while (cursor.next(line)) {
        ++lineNumber;
        if (trimmed(line).empty()) {
            checked.append(line).append(LineBreak);
            continue;
        }
        const std::size_t start = checked.size();
        if (!checkLine(checked, line, lineNumber, scratch)) {
            form.window.inform(badLineMessage(lineNumber, line));
            return std::nullopt;
        }
        changed = changed || std::string_view(checked).substr(start) != line;
        checked.append(LineBreak);
    }
    return CheckedCatalogue{std::move(checked), changed, firstIsPoint};
}

// The normal layout, rewritten from the reversed point lines.
std::string normalCatalogue(std::string reversedText, std::size_t pointCount) {
    std::string normal;
    reserveLarge(normal, pointCount * (NormalLineBytes + 4) + 32);
    normal.append("     ").append(std::to_string(pointCount)).append(LineBreak);
    TextReader reader(std::move(reversedText), std::string(CatalogueScratchFile));
    reader.skipLine();
    while (!reader.atEnd()) {
        const ReversedPoint point = readReversedPoint(reader);
        appendNormalPointLine(normal, point.name, point.x, point.y, point.h);
        normal.append(LineBreak);
    }
    return normal;
}

void showNormalCatalogue(MainForm& form, std::string normal, std::size_t pointCount) {
    form.window.setPaneLines(Control::Memo1, paneLines(std::move(normal), pointCount));
    form.window.setEnabled(Control::Button5, true);
}

// The computation normalizes the catalogue before each of its three stages.
// When the catalogue holds the very bytes the last normalization wrote, a
// new run would write them again (the normalization gives the normal layout
// back unchanged): only the backup, the check text of this input, may still
// differ. Nothing when the catalogue is not such bytes.
std::optional<CommandResult> normalizeUnchangedCatalogue(MainForm& form) {
    auto& last = form.session.LastNormalizedCatalogue;
    std::optional<std::string> normal = unchangedNormalFile(last, form.file(CatalogueFile));
    if (!normal) {
        return std::nullopt;
    }
    const auto backup = form.file(CatalogueBackupFile);
    if (!backupIsCurrent(*last, backup)) {
        auto checked = checkCatalogue(form, *normal);
        if (!checked) {
            return CommandResult::Stopped;
        }
        files::writeBytes(backup, checked->text);
        rememberBackup(last, checked->text);
    }
    showNormalCatalogue(form, std::move(*normal), last->count);
    return CommandResult::Completed;
}

}  // namespace

std::optional<std::string> checkedCatalogueText(MainForm& form, std::string text) {
    auto checked = checkCatalogue(form, std::move(text));
    if (!checked) {
        return std::nullopt;
    }
    return std::move(checked->text);
}

CommandResult normalizeCatalogue(MainForm& form) {
    if (!files::exists(form.file(CatalogueFile))) {
        form.window.inform("В каталоге нет файла Obcat.txt");
        return CommandResult::Stopped;
    }
    if (const auto result = normalizeUnchangedCatalogue(form)) {
        return *result;
    }
    form.session.LastNormalizedCatalogue.reset();
    const auto path = form.file(CatalogueFile);
    std::string typed = files::readBytes(path);
    const std::size_t typedHash = digestOf(typed);
    // The check step: the count corrected, decimal commas replaced, names
    // cut, numbers rounded, every point line in the check layout; the file
    // is saved when anything changed.
    std::optional<CheckedCatalogue> checkedCatalogue = checkCatalogue(form, std::move(typed));
    if (!checkedCatalogue) {
        return CommandResult::Stopped;
    }
    // A catalogue the user may not write keeps its bytes; the command then
    // goes on only when its normal layout is what the file already holds.
    const bool writable = files::writable(path);
    if (checkedCatalogue->changed && writable) {
        files::writeBytes(path, checkedCatalogue->text, files::AtLink::Follow);
    }
    const bool countLineAdded = checkedCatalogue->countLineAdded;
    std::optional<std::string> checked = std::move(checkedCatalogue->text);
    checkedCatalogue.reset();
    ReversedCatalogue reversed = reverseCatalogueLines(*checked);
    if (!writable &&
        normalCatalogue(reversed.text, reversed.pointCount) != files::readBytes(path)) {
        files::requireWritable(path);  // refused before anything is written
    }
    files::writeBytes(form.file(CatalogueBackupFile), *checked);
    NormalizedFile remembered;
    remembered.file = path;
    remembered.backupSize = checked->size();
    remembered.backupHash = digestOf(*checked);
    checked.reset();
    files::writeBytes(form.file(CatalogueScratchFile), reversed.text);

    form.window.setPaneLines(Control::Memo1, {});
    std::string normal = normalCatalogue(std::move(reversed.text), reversed.pointCount);
    files::writeBytes(path, normal, files::AtLink::Follow);
    files::remove(form.file(CatalogueScratchFile));

    remembered.size = normal.size();
    remembered.hash = digestOf(normal);
    remembered.count = reversed.pointCount;
    remembered.backupOfItself = typedHash == remembered.hash;
    form.session.LastNormalizedCatalogue = remembered;
    showNormalCatalogue(form, std::move(normal), reversed.pointCount);
    if (countLineAdded) {
        form.window.addPaneLine(Control::Memo1,
                                "- Первая строка файла была пунктом: перед ней записано число "
                                "пунктов");
    }
    return CommandResult::Completed;
}

}  // namespace pelgor

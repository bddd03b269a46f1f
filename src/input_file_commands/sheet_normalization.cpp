#include "input_file_commands/sheet_normalization.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/large_buffer.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/angle_range.hpp"
#include "files/file_digest.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "files/normalization_text.hpp"
#include "files/sheet_lines.hpp"
#include "files/sheet_reading.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

namespace {

constexpr std::string_view LineBreak = "\r\n";

// The non-empty lines, trimmed, each ended by CR LF, with their shapes.
struct CompactedSheet {
    std::string text;
    std::vector<LineShape> shapes;

    std::size_t lineCount() const { return shapes.size(); }
};

CompactedSheet compacted(std::string_view sheet) {
    CompactedSheet result;
    reserveLarge(result.text, sheet.size() + 2);
    LineCursor cursor(sheet);
    std::string_view line;
    while (cursor.next(line)) {
        const std::string_view kept = trimmed(line);
        if (!kept.empty()) {
            result.text.append(kept).append(LineBreak);
            result.shapes.push_back(lineShapeOf(kept));
        }
    }
    return result;
}

std::string reversedLines(std::string_view compactedText) {
    std::string reversed;
    reserveLarge(reversed, compactedText.size());
    LineCursor cursor(compactedText);
    std::string_view line;
    while (cursor.next(line)) {
        appendReversedWords(reversed, line);
        reversed.append(LineBreak);
    }
    return reversed;
}

// Reads a reversed angle line (seconds, minutes, degrees, name) and appends
// it in the normal layout.
void rewriteAngleLine(TextReader& reader, std::string& out, AngleLinePlace place) {
    const double seconds = reader.number();
    const double minutes = reader.number();
    const double degrees = reader.number();
    std::string_view name = reader.line();
    if (!name.empty()) {
        name.remove_prefix(1);  // the blank after the degrees
    }
    appendAngleLine(out, name, degrees, minutes, seconds, place);
    out.append(LineBreak);
}

void rewriteDistanceLine(TextReader& reader, std::string& out) {
    const double distance = reader.number();
    reader.skipLine();
    appendDistanceLine(out, distance);
    out.append(LineBreak);
}

void rewriteNameLine(TextReader& reader, std::string& out) {
    appendNameLine(out, reader.line());
    out.append(LineBreak);
}

PaneText paneLines(std::string sheet, std::int32_t stationCount) {
    PaneText lines = PaneText::fromText(std::move(sheet));
    lines.append("-----------------------");
    lines.append("Всего точек:     " + std::to_string(stationCount));
    return lines;
}

// The normal layout of a sheet of `layout`, rewritten from the reversed
// lines. The end point's angle takes a wider degrees field.
std::string normalSheet(std::string reversed, const SheetLayout& layout) {
    const std::size_t lineCount = layout.lineCount();
    std::string normal;
    reserveLarge(normal, lineCount * (DistanceLineWidth + LineBreak.size()));  // the longest line
    TextReader reader(std::move(reversed), std::string(SheetScratchFile));
    for (std::size_t index = 0; index < lineCount; ++index) {
        switch (layout.kindOfLine(index)) {
            case LineKind::Name:
                rewriteNameLine(reader, normal);
                break;
            case LineKind::Angle:
                rewriteAngleLine(reader, normal,
                                 index + 2 == lineCount ? AngleLinePlace::EndPoint
                                                        : AngleLinePlace::StartOrStation);
                break;
            case LineKind::Distance:
                rewriteDistanceLine(reader, normal);
                break;
        }
    }
    return normal;
}

std::int32_t stationCountOf(const SheetLayout& layout) {
    return static_cast<std::int32_t>(layout.stationCount);
}

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line[i] == ' ' || line[i] == '\t' ||
                           static_cast<unsigned char>(line[i]) < 0x20;
        if (!blank && start == std::string_view::npos) {
            start = i;
        } else if (blank && start != std::string_view::npos) {
            words.push_back(line.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return words;
}

// The last `count` words of a line must be numbers: one that is not is the
// input/output error, named in the user's sheet and line before anything is
// written (not later in the scratch file the rewrite reads).
void checkNumbers(const std::vector<std::string_view>& words, std::size_t count,
                  std::size_t fileLine) {
    const std::string where = "Ошибка ввода-вывода: файл \"" + std::string(SheetFile) +
                              "\", строка " + std::to_string(fileLine);
    if (words.size() < count) {
        throw IoError(where + ": ожидалось число");
    }
    for (std::size_t i = words.size() - count; i < words.size(); ++i) {
        double value = 0;
        if (!parseFileNumber(words[i], value)) {
            throw IoError(where + ": не удалось прочитать число \"" +
                          std::string(firstCharacters(words[i], 40)) + "\"");
        }
    }
}

std::string lineRefusal(std::string_view what, std::size_t fileLine, std::string_view fault,
                        std::string_view line) {
    return "Проверить " + std::string(what) + ", строка " + std::to_string(fileLine) +
           " файла Thdat.txt: " + std::string(fault) + ":\n" + std::string(trimmed(line));
}

// The names of the sheet as the normal layout keeps them, with the line each
// was first seen on: a station's name may stand nowhere else (a closed
// traverse repeats its control points, never a station).
class SheetNames {
  public:
    // The refusal of `name` on `fileLine`, or nothing when it may stand there.
    std::optional<std::string> add(std::string_view name, bool station, std::size_t fileLine,
                                   std::string_view line) {
        const std::string_view kept = cutToBytes(trimmed(name), NameFieldBytes);
        if (kept.empty()) {
            return std::nullopt;  // a missing name is the lookup's to report
        }
        const auto [seen, added] = lines_.try_emplace(kept, Seen{fileLine, station});
        if (added || (!station && !seen->second.station)) {
            return std::nullopt;
        }
        return lineRefusal("имена", fileLine,
                           "имя " + std::string(kept) + " уже есть в строке " +
                               std::to_string(seen->second.fileLine) +
                               ", а имя точки хода в ведомости не повторяется",
                           line);
    }

  private:
    struct Seen {
        std::size_t fileLine;
        bool station;
    };
    std::unordered_map<std::string_view, Seen> lines_;
};

// The first line with more words than its place in the sheet holds (an angle
// line has a name and three numbers, a distance line one number), with a name
// the catalogue could not hold, with an angle out of its range or with a
// station's name that stands elsewhere too.
std::optional<std::string> sheetLineRefusal(std::string_view sheet, const SheetLayout& layout) {
    LineCursor cursor(sheet);
    std::string_view line;
    std::size_t fileLine = 0;
    std::size_t place = 0;  // among the non-empty lines, from 0
    SheetNames names;
    while (cursor.next(line)) {
        ++fileLine;
        if (trimmed(line).empty()) {
            continue;
        }
        const LineKind kind = layout.kindOfLine(place++);
        const std::vector<std::string_view> words = wordsOf(line);
        const bool orientation = kind == LineKind::Name;  // a control point's name alone
        const bool angle = kind == LineKind::Angle;
        if (!orientation) {
            checkNumbers(words, angle ? 3 : 1, fileLine);
            if (angle ? words.size() > 4 : words.size() > 1) {
                return lineRefusal("структуру", fileLine,
                                   angle ? "в строке угла должны быть имя пункта и три числа "
                                           "(градусы, минуты, секунды)"
                                         : "в строке расстояния должно быть одно число",
                                   line);
            }
            if (angle) {
                const std::size_t n = words.size();
                if (const auto fault = angleRangeFault(words[n - 3], words[n - 2], words[n - 1],
                                                       SixtySeconds::AcceptedAsRounded)) {
                    return lineRefusal("угол", fileLine, *fault, line);
                }
            }
        }
        // The names end in the catalogue (the orientation points are looked
        // up there, the stations appended to it): it must hold them.
        const std::size_t nameWords = orientation ? words.size() : angle ? words.size() - 3 : 0;
        if (nameWords == 0) {
            continue;
        }
        const std::string_view name(
            words.front().data(),
            static_cast<std::size_t>(words[nameWords - 1].data() - words.front().data()) +
                words[nameWords - 1].size());
        if (nameWords > 1 || !CatalogueHoldsName(name)) {
            return lineRefusal("структуру", fileLine, invalidNameMessage(name), line);
        }
        // The start point's and the end point's angle lines are no station's
        // (`place` now counts this line from 1).
        const bool startLine = layout.start == StartKind::Oriented && place == 2;
        const bool endLine = layout.end == EndKind::Oriented && place == layout.lineCount() - 1;
        const bool station = angle && !startLine && !endLine;
        if (auto refusal = names.add(name, station, fileLine, line)) {
            return refusal;
        }
    }
    return std::nullopt;
}

// Whether normalizing the normal sheet again gives it back with the same
// count. Not every sheet does: values that fill their fields touch the field
// before them, and the next run may read the line otherwise or refuse it.
bool renormalizesToItself(const std::string& normal, const SheetLayout& layout) {
    try {
        const CompactedSheet again = compacted(normal);
        const auto layoutAgain = sheetLayoutOf(again.shapes);
        if (!layoutAgain || layoutAgain->start != layout.start || layoutAgain->end != layout.end ||
            layoutAgain->stationCount != layout.stationCount ||
            sheetLineRefusal(normal, *layoutAgain)) {
            return false;
        }
        return normalSheet(reversedLines(again.text), *layoutAgain) == normal;
    } catch (const IoError&) {
        return false;
    }
}

// The computation normalizes the sheet before each of its three stages. When
// the sheet holds the very bytes the last normalization wrote, a new run
// would write them again (the normalization gives the normal layout back
// unchanged): only the backup, the compacted lines of this input, may still
// differ. Nothing when the sheet is not such bytes.
std::optional<CommandResult> normalizeUnchangedSheet(MainForm& form) {
    auto& last = form.session.LastNormalizedSheet;
    std::optional<std::string> normal = unchangedNormalFile(last, form.file(SheetFile));
    if (!normal) {
        return std::nullopt;
    }
    const auto backup = form.file(SheetBackupFile);
    if (!backupIsCurrent(*last, backup)) {
        const std::string compactedText = compacted(*normal).text;
        files::writeBytes(backup, compactedText);
        rememberBackup(last, compactedText);
    }
    const auto stations = static_cast<std::int32_t>(last->count);
    form.session.StationCount = stations;
    form.session.SheetStart = last->sheetStart;
    form.session.SheetEnd = last->sheetEnd;
    form.window.setPaneLines(Control::Memo2, paneLines(std::move(*normal), stations));
    form.window.setEnabled(Control::Button16, true);
    return CommandResult::Completed;
}

}  // namespace

CommandResult normalizeSheet(MainForm& form) {
    const auto sheetPath = form.file(SheetFile);
    if (!files::exists(sheetPath)) {
        form.window.inform("В каталоге нет файла Thdat.txt");
        return CommandResult::Stopped;
    }
    if (const auto result = normalizeUnchangedSheet(form)) {
        return *result;
    }
    form.session.LastNormalizedSheet.reset();
    CompactedSheet sheet;
    SheetLayout layout;
    std::size_t typedDigest = 0;
    {
        std::string bytes = files::readBytes(sheetPath);
        typedDigest = digestOf(bytes);
        removeByteOrderMarks(bytes);
        if (const auto line = firstLineNotUtf8(bytes)) {
            form.window.inform(notUtf8Message(SheetFile, *line));
            return CommandResult::Stopped;
        }
        const bool hasCommas = bytes.find(',') != std::string::npos;
        std::replace(bytes.begin(), bytes.end(), ',', '.');
        sheet = compacted(bytes);
        // Lines that fit no kind would send the rewrite past the sheet's
        // end, so they are refused before any file changes.
        const auto fitted = sheetLayoutOf(sheet.shapes);
        if (!fitted) {
            form.window.inform(sheetStructureMessage(sheet.lineCount()));
            return CommandResult::Stopped;
        }
        layout = *fitted;
        // A number too many would shift the words of its line into the name
        // or drop the measured value: refused before any file changes.
        if (const auto refusal = sheetLineRefusal(bytes, layout)) {
            form.window.inform(*refusal);
            return CommandResult::Stopped;
        }
        if (hasCommas && files::writable(sheetPath)) {
            files::writeBytes(sheetPath, bytes, files::AtLink::Follow);
        }
    }
    std::string reversed = reversedLines(sheet.text);
    if (!files::writable(sheetPath)) {
        // A sheet the user may not write is used as it is only when it is
        // already in the normal layout; otherwise nothing is written.
        if (normalSheet(reversed, layout) != files::readBytes(sheetPath)) {
            files::requireWritable(sheetPath);
        }
    }
    files::writeBytes(form.file(SheetBackupFile), sheet.text);
    NormalizedFile remembered;
    remembered.file = sheetPath;
    remembered.backupSize = sheet.text.size();
    remembered.backupHash = digestOf(sheet.text);
    sheet.text = std::string();
    files::writeBytes(form.file(SheetScratchFile), reversed);

    const std::string normal = normalSheet(std::move(reversed), layout);
    form.session.StationCount = stationCountOf(layout);
    form.session.SheetStart = layout.start;
    form.session.SheetEnd = layout.end;
    files::writeBytes(sheetPath, normal, files::AtLink::Follow);
    files::remove(form.file(SheetScratchFile));
    remembered.size = normal.size();
    remembered.hash = digestOf(normal);
    remembered.count = layout.stationCount;
    remembered.sheetStart = layout.start;
    remembered.sheetEnd = layout.end;
    remembered.backupOfItself = typedDigest == remembered.hash;
    if (renormalizesToItself(normal, layout)) {
        form.session.LastNormalizedSheet = remembered;
    }

    form.window.setPaneLines(Control::Memo2,
                             paneLines(std::move(normal), form.session.StationCount));
    form.window.setEnabled(Control::Button16, true);
    return CommandResult::Completed;
}

}  // namespace pelgor

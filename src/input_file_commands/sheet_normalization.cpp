#include "input_file_commands/sheet_normalization.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/large_buffer.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/file_digest.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "files/normalization_text.hpp"
#include "files/sheet_check.hpp"
#include "files/sheet_lines.hpp"
#include "files/sheet_reading.hpp"
#include "traverse/angle_side.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

namespace {

constexpr std::string_view LineBreak = "\r\n";

// The non-empty lines, trimmed, each ended by CR LF, with their shapes; the
// marker of right angles is kept apart, and what the last line is.
struct CompactedSheet {
    std::string text;
    std::vector<LineShape> shapes;
    AngleSide side = AngleSide::Left;
    LastLine last = LastLine::Other;

    std::size_t lineCount() const { return shapes.size(); }
    std::optional<SheetLayout> layout() const {
        return sheetLayoutOf(shapes, SingleLeg::Refused, last);
    }
};

// The marker line a sheet of right angles keeps in every file written from it.
std::string sideLine(AngleSide side) {
    return side == AngleSide::Right ? std::string(RightAnglesLine) + std::string(LineBreak)
                                    : std::string();
}

CompactedSheet compacted(std::string_view sheet) {
    CompactedSheet result;
    reserveLarge(result.text, sheet.size() + 2);
    LineCursor cursor(sheet);
    std::string_view line;
    std::string secondLine;
    std::string lastLine;
    while (cursor.next(line)) {
        const std::string_view kept = trimmed(line);
        if (kept.empty()) {
            continue;
        }
        if (result.shapes.empty() && result.side == AngleSide::Left && isRightAnglesLine(kept)) {
            result.side = AngleSide::Right;
            continue;
        }
        result.text.append(kept).append(LineBreak);
        result.shapes.push_back(lineShapeOf(kept));
        if (result.shapes.size() == 2) {
            secondLine = kept;
        }
        lastLine = kept;
    }
    if (result.shapes.size() > 2) {
        result.last = lastLineOf(secondLine, lastLine);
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
// lines after the marker of its side. The end point's angle takes a wider
// degrees field.
std::string normalSheet(std::string reversed, const SheetLayout& layout, AngleSide side) {
    const std::size_t lineCount = layout.lineCount();
    const std::size_t endAngleLine = layout.end == EndKind::Closed ? lineCount - 1 : lineCount - 2;
    std::string normal = sideLine(side);
    reserveLarge(normal, lineCount * (DistanceLineWidth + LineBreak.size()));  // the longest line
    TextReader reader(std::move(reversed), std::string(SheetScratchFile));
    for (std::size_t index = 0; index < lineCount; ++index) {
        switch (layout.kindOfLine(index)) {
            case LineKind::Name:
                rewriteNameLine(reader, normal);
                break;
            case LineKind::Angle:
                rewriteAngleLine(reader, normal,
                                 index == endAngleLine ? AngleLinePlace::EndPoint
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

// Whether normalizing the normal sheet again gives it back with the same
// count. Not every sheet does: values that fill their fields touch the field
// before them, and the next run may read the line otherwise or refuse it.
bool renormalizesToItself(const std::string& normal, const SheetLayout& layout) {
    try {
        const CompactedSheet again = compacted(normal);
        const auto layoutAgain = again.layout();
        if (!layoutAgain || layoutAgain->start != layout.start || layoutAgain->end != layout.end ||
            layoutAgain->stationCount != layout.stationCount ||
            sheetLineRefusal(normal, *layoutAgain, SheetFile)) {
            return false;
        }
        return normalSheet(reversedLines(again.text), *layoutAgain, again.side) == normal;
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
        const CompactedSheet again = compacted(*normal);
        const std::string compactedText = sideLine(again.side) + again.text;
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
        const auto fitted = sheet.layout();
        if (!fitted) {
            form.window.inform(sheetStructureMessage(sheet.lineCount()));
            return CommandResult::Stopped;
        }
        layout = *fitted;
        // A number too many would shift the words of its line into the name
        // or drop the measured value: refused before any file changes.
        if (const auto refusal = sheetLineRefusal(bytes, layout, SheetFile)) {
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
        if (normalSheet(reversed, layout, sheet.side) != files::readBytes(sheetPath)) {
            files::requireWritable(sheetPath);
        }
    }
    const AngleSide side = sheet.side;
    if (side == AngleSide::Right) {
        sheet.text.insert(0, sideLine(side));
    }
    files::writeBytes(form.file(SheetBackupFile), sheet.text);
    NormalizedFile remembered;
    remembered.file = sheetPath;
    remembered.backupSize = sheet.text.size();
    remembered.backupHash = digestOf(sheet.text);
    sheet.text = std::string();
    files::writeBytes(form.file(SheetScratchFile), reversed);

    const std::string normal = normalSheet(std::move(reversed), layout, side);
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

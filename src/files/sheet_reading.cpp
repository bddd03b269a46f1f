#include "files/sheet_reading.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/file_system.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor {

namespace {

std::string controlPointName(TextReader& reader) {
    return std::string(trimmed(reader.field(NameFieldBytes)));
}

// The angle as the traverse holds it: a right angle becomes the left one.
MeasuredAngle readAngle(TextReader& reader, AngleSide side) {
    MeasuredAngle angle;
    angle.degrees = reader.number();
    angle.minutes = reader.number();
    angle.seconds = reader.number();
    reader.skipLine();
    return side == AngleSide::Right ? complementTo360(angle) : angle;
}

double readDistance(TextReader& reader) {
    const double distance = reader.number();
    reader.skipLine();
    return distance;
}

SheetLayout todaysLayout(std::int32_t stationCount) {
    SheetLayout layout;
    layout.stationCount = static_cast<std::size_t>(std::max(stationCount, 0));
    return layout;
}

}  // namespace

Traverse readSheet(const std::filesystem::path& sheetFile, const SheetLayout& layout) {
    return readSheet(files::readBytes(sheetFile), sheetFile.filename().string(), layout);
}

Traverse readSheet(const std::filesystem::path& sheetFile, std::int32_t stationCount) {
    return readSheet(sheetFile, todaysLayout(stationCount));
}

Traverse readSheet(std::string bytes, std::string fileName, const SheetLayout& layout) {
    Traverse sheet;
    sheet.side = sheetAngleSide(bytes);
    TextReader reader(std::move(bytes), std::move(fileName));
    if (sheet.side == AngleSide::Right) {
        reader.skipLine();
    }
    sheet.kind.start = layout.start;
    sheet.kind.end = layout.end;
    if (sheet.kind.startOriented()) {
        sheet.startOrientation.name = controlPointName(reader);
        reader.skipLine();
        sheet.start.name = controlPointName(reader);
        sheet.startAngle = readAngle(reader, sheet.side);
    } else {
        sheet.start.name = controlPointName(reader);
        reader.skipLine();
    }
    sheet.firstDistance = readDistance(reader);
    for (std::size_t i = 0; i < layout.stationCount; ++i) {
        TraverseStation station;
        station.field = std::string(reader.field(NameFieldBytes));
        station.name = std::string(trimmed(station.field));
        station.angle = readAngle(reader, sheet.side);
        station.distance = readDistance(reader);
        sheet.stations.push_back(std::move(station));
    }
    sheet.end.name = controlPointName(reader);
    if (sheet.kind.endHasAngle()) {
        sheet.endAngle = readAngle(reader, sheet.side);
    }
    if (sheet.kind.endOriented()) {
        sheet.endOrientation.name = controlPointName(reader);
    }
    return sheet;
}

Traverse readSheet(std::string bytes, std::string fileName, std::int32_t stationCount) {
    return readSheet(std::move(bytes), std::move(fileName), todaysLayout(stationCount));
}

LineShape lineShapeOf(std::string_view line) {
    std::size_t words = 0;
    std::string_view word;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool blank =
            i == line.size() || line[i] == ' ' || static_cast<unsigned char>(line[i]) < 0x20;
        if (!blank && start == std::string_view::npos) {
            start = i;
        } else if (blank && start != std::string_view::npos) {
            ++words;
            word = line.substr(start, i - start);
            start = std::string_view::npos;
        }
    }
    if (words > 1) {
        return LineShape::SeveralWords;
    }
    double value = 0;
    return words == 1 && parseFileNumber(word, value) ? LineShape::OneNumber : LineShape::OneWord;
}

AngleSide sheetAngleSide(std::string_view bytes) {
    LineCursor lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        if (!trimmed(line).empty()) {
            return isRightAnglesLine(line) ? AngleSide::Right : AngleSide::Left;
        }
    }
    return AngleSide::Left;
}

std::optional<SheetLayout> layoutOfLines(std::span<const std::string_view> lines,
                                         SingleLeg singleLeg) {
    std::vector<LineShape> shapes;
    shapes.reserve(lines.size());
    for (const std::string_view line : lines) {
        shapes.push_back(lineShapeOf(line));
    }
    const LastLine last = lines.size() > 2 ? lastLineOf(lines[1], lines.back()) : LastLine::Other;
    return sheetLayoutOf(shapes, singleLeg, last);
}

std::optional<SheetLayout> layoutOfNormalSheet(std::string_view bytes) {
    std::vector<std::string_view> kept;
    LineCursor lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        if (trimmed(line).empty()) {
            return std::nullopt;
        }
        if (!(kept.empty() && isRightAnglesLine(line))) {
            kept.push_back(line);
        }
    }
    return layoutOfLines(kept);
}

}  // namespace pelgor

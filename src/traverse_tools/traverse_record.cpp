/*
 * Rebuilds a computed traverse from the files in its folder. The reading order matters: the result
 * file gives the number of stations, which readSheet needs, and the sheet then names the four
 * control points to find in the catalogue. A missing file, an unreadable result line or a control
 * point that is not found ends the reading with an IoError carrying a message for the user.
 */
#include "traverse_tools/traverse_record.hpp"

#include <charconv>
#include <cstdint>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/point_lookup.hpp"

namespace pelgor {

namespace {

// Reads the next blank-separated number of `rest` and moves past it.
bool readNumber(std::string_view& rest, double& value) {
    // Nothing but blanks left means no number, and `rest` is not changed.
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    rest.remove_prefix(start);
    // from_chars ignores the locale, so the decimal separator is always a point. After a success
    // `rest` starts right behind the number: "1.5 2" gives 1.5 and leaves " 2", ready for the next
    // call.
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc{}) {
        return false;
    }
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return true;
}

std::string lineError(const std::filesystem::path& file, int lineNumber) {
    return "Не читается строка " + std::to_string(lineNumber) + " файла " +
           file.filename().string();
}

NamedPoint controlPoint(const CatalogueLookups& lookups, const std::string& name) {
    const auto point = lookups.find(name);
    if (!point) {
        throw IoError(pointNotFoundMessage(name));
    }
    return {name, point->x, point->y, point->h};
}

}  // namespace

std::vector<NamedPoint> readResultStations(const std::filesystem::path& resultFile) {
    if (!std::filesystem::exists(resultFile)) {
        throw IoError("В каталоге нет файла " + resultFile.filename().string());
    }
    const std::string bytes = files::readBytes(resultFile);
    LineCursor lines(bytes);
    std::string_view line;
    double count = 0;
    // A negative count is refused here because converting it to size_t below would be undefined. A
    // count of 0 is accepted and gives an empty list.
    if (!lines.next(line) || !readNumber(line, count) || count < 0) {
        throw IoError(lineError(resultFile, 1));
    }
    std::vector<NamedPoint> stations;
    for (int number = 2; stations.size() < static_cast<std::size_t>(count); ++number) {
        if (!lines.next(line)) {
            throw IoError(lineError(resultFile, number));
        }
        NamedPoint point;
        // The name occupies the first 8 bytes whatever they hold, so a name may contain blanks. A
        // line of 8 bytes or fewer leaves no numbers and is refused below.
        point.name = std::string(trimmed(line.substr(0, 8)));
        std::string_view rest = line.size() > 8 ? line.substr(8) : std::string_view{};
        if (!readNumber(rest, point.x) || !readNumber(rest, point.y) ||
            !readNumber(rest, point.h)) {
            throw IoError(lineError(resultFile, number));
        }
        stations.push_back(std::move(point));
    }
    return stations;
}

TraverseRecord readTraverseRecord(const std::filesystem::path& folder) {
    TraverseRecord record;
    record.stations = readResultStations(folder / ResultFile);
    const auto sheetFile = folder / SheetFile;
    const auto catalogueFile = folder / CatalogueFile;
    // Both files are looked for before either is opened, so the message names the missing one.
    for (const auto& file : {sheetFile, catalogueFile}) {
        if (!std::filesystem::exists(file)) {
            throw IoError("В каталоге нет файла " + file.filename().string());
        }
    }
    record.sheet = readSheet(sheetFile, static_cast<std::int32_t>(record.stations.size()));
    const Sheet& sheet = record.sheet;
    const CatalogueLookups lookups(
        catalogueFile, {sheet.startOrientation, sheet.start, sheet.end, sheet.endOrientation});
    record.startOrientation = controlPoint(lookups, sheet.startOrientation);
    record.start = controlPoint(lookups, sheet.start);
    record.end = controlPoint(lookups, sheet.end);
    record.endOrientation = controlPoint(lookups, sheet.endOrientation);
    return record;
}

}  // namespace pelgor

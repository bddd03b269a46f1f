#include "traverse_tools/csv_export.hpp"

#include "core/file_system.hpp"
#include "core/number_format.hpp"

namespace pelgor {

namespace {

// A field that holds the separator or a quote is quoted, its quotes doubled.
std::string csvField(std::string_view text) {
    if (text.find_first_of(";\"") == std::string_view::npos) {
        return std::string(text);
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string csvLine(const NamedPoint& point, std::string_view kind) {
    return csvField(point.name) + ";" + formatFixed(point.x, 3) + ";" + formatFixed(point.y, 3) +
           ";" + formatFixed(point.h, 3) + ";" + std::string(kind) + "\r\n";
}

}  // namespace

std::string traverseCsv(const TraverseRecord& record, bool withControlPoints) {
    std::string text = "Пункт;X;Y;H;Тип\r\n";
    if (withControlPoints) {
        for (const NamedPoint* point :
             {&record.startOrientation, &record.start, &record.end, &record.endOrientation}) {
            text += csvLine(*point, "исходный");
        }
    }
    for (const NamedPoint& station : record.stations) {
        text += csvLine(station, "ход");
    }
    return text;
}

std::filesystem::path writeTraverseCsv(const std::filesystem::path& folder,
                                       const TraverseRecord& record, bool withControlPoints) {
    const auto path = folder / CsvFile;
    files::writeBytes(path, traverseCsv(record, withControlPoints));
    return path;
}

}  // namespace pelgor

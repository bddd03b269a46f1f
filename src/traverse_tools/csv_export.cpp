#include "traverse_tools/csv_export.hpp"

#include "core/file_system.hpp"
#include "core/number_format.hpp"

namespace pelgor {

namespace {

// A field that holds the separator or a quote is quoted, its quotes doubled.
// A text a spreadsheet would take for a formula gets an apostrophe in front,
// so that opening the file runs nothing.
std::string csvField(std::string_view name) {
    std::string text(name);
    if (!text.empty() &&
        std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos) {
        text.insert(0, 1, '\'');
    }
    if (text.find_first_of(";\"") == std::string::npos) {
        return text;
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

std::string csvLine(const ControlPoint& point, std::string_view kind) {
    return csvField(point.name) + ";" + formatFixed(point.x, 3) + ";" + formatFixed(point.y, 3) +
           ";" + formatFixed(point.h, 3) + ";" + std::string(kind) + "\r\n";
}

}  // namespace

std::string traverseCsv(const TraversePoints& points, bool withControlPoints) {
    std::string text = "Пункт;X;Y;H;Тип\r\n";
    if (withControlPoints) {
        for (const ControlPoint* point :
             {&points.startOrientation, &points.start, &points.end, &points.endOrientation}) {
            text += csvLine(*point, "исходный");
        }
    }
    for (const ControlPoint& station : points.stations) {
        text += csvLine(station, "ход");
    }
    return text;
}

std::filesystem::path writeTraverseCsv(const std::filesystem::path& folder,
                                       const TraversePoints& points, bool withControlPoints) {
    const auto path = folder / CsvFile;
    files::writeBytes(path, traverseCsv(points, withControlPoints));
    return path;
}

}  // namespace pelgor

#include "formats/csv_format.hpp"

#include "core/number_format.hpp"

namespace pelgor {

namespace {

std::string csvFields(const ControlPoint& point, std::string_view kind) {
    return csvField(point.name) + ";" + formatFixed(point.x, 3) + ";" + formatFixed(point.y, 3) +
           ";" + formatFixed(point.h, 3) + ";" + std::string(kind);
}

std::string csvLine(const ControlPoint& point, std::string_view kind) {
    return csvFields(point, kind) + "\r\n";
}

std::string adjustedCsvLine(const ControlPoint& point, const AdjustedStation& station) {
    ControlPoint adjusted = point;
    adjusted.x = station.x;
    adjusted.y = station.y;
    std::string line = csvFields(adjusted, "ход");
    for (const double value : {station.mx, station.my, station.a, station.b}) {
        line += ";" + formatFixed(value, 4);
    }
    return line + ";" + formatFixed(station.alpha, 2) + "\r\n";
}

}  // namespace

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

std::string traverseCsv(const TraversePoints& points, bool withControlPoints,
                        const LeastSquaresAdjustment* adjustment) {
    std::string text =
        adjustment ? "Пункт;X;Y;H;Тип;mX;mY;a;b;Направление a\r\n" : "Пункт;X;Y;H;Тип\r\n";
    if (withControlPoints) {
        for (const ControlPoint* point : points.controlPoints()) {
            text += adjustment ? csvFields(*point, "исходный") + ";;;;;\r\n"
                               : csvLine(*point, "исходный");
        }
    }
    const auto fresh = points.newPoints();
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        text += adjustment && i < adjustment->stations.size()
                    ? adjustedCsvLine(*fresh[i], adjustment->stations[i])
                    : csvLine(*fresh[i], "ход");
    }
    return text;
}

}  // namespace pelgor

#include "gsi/sheet_from_gsi.hpp"

#include <string_view>

#include "files/sheet_lines.hpp"
#include "gsi/angle_text.hpp"

namespace pelgor::gsi {

namespace {

constexpr std::string_view LineBreak = "\r\n";

void addAngleLine(std::string& sheet, const ChainPoint& point, AngleLinePlace place) {
    const TenthsAngle angle = toTenths(point.angle->mean);
    appendAngleLine(sheet, point.station, static_cast<double>(angle.degrees),
                    static_cast<double>(angle.minutes), angle.seconds(), place);
    sheet.append(LineBreak);
}

void addNameLine(std::string& sheet, std::string_view name) {
    appendNameLine(sheet, name);
    sheet.append(LineBreak);
}

}  // namespace

std::string sheetText(const GsiTraverse& traverse) {
    std::string sheet;
    const std::size_t last = traverse.points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const ChainPoint& point = traverse.points[i];
        if (i == 0 && traverse.startOrientation) {
            addNameLine(sheet, *traverse.startOrientation);
        }
        if (point.angle) {
            addAngleLine(sheet, point,
                         i == last ? AngleLinePlace::EndPoint : AngleLinePlace::StartOrStation);
        } else {
            addNameLine(sheet, point.station);  // an end by coordinates only
        }
        if (i < last) {
            appendDistanceLine(sheet, traverse.legs[i].length);
            sheet.append(LineBreak);
        }
    }
    if (traverse.endOrientation) {
        addNameLine(sheet, *traverse.endOrientation);
    }
    return sheet;
}

}  // namespace pelgor::gsi

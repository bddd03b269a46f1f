#include "formats/result_file.hpp"

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

std::string resultFileText(const Traverse& traverse, const Walk& adjustment) {
    // The end point of an open traverse is a new point too.
    const bool openEnd = traverse.kind.openEnd;
    std::string text =
        rightAligned(std::to_string(traverse.stations.size() + (openEnd ? 1 : 0)), 10) + "\r\n";
    for (const ControlPoint& station : adjustedStations(traverse, adjustment)) {
        text += pointLine(station.name, station.x, station.y, 0) + "\r\n";
    }
    if (openEnd) {
        text += pointLine(traverse.end.name, adjustment.end.x, adjustment.end.y, 0) + "\r\n";
    }
    return text;
}

}  // namespace pelgor

#include "formats/result_file.hpp"

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

std::string resultFileText(const Traverse& traverse, const Walk& adjustment,
                           std::span<const double> heights) {
    std::size_t next = 0;
    auto height = [&] { return next < heights.size() ? heights[next++] : 0.0; };
    // The end point of an open traverse is a new point too.
    const bool openEnd = traverse.kind.openEnd;
    std::string text =
        rightAligned(std::to_string(traverse.stations.size() + (openEnd ? 1 : 0)), 10) + "\r\n";
    for (const ControlPoint& station : adjustedStations(traverse, adjustment)) {
        text += pointLine(station.name, station.x, station.y, height()) + "\r\n";
    }
    if (openEnd) {
        text += pointLine(traverse.end.name, adjustment.end.x, adjustment.end.y, height()) + "\r\n";
    }
    return text;
}

}  // namespace pelgor

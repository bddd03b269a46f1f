#include "formats/result_file.hpp"

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

std::string resultFileText(const Traverse& traverse, const Walk& adjustment) {
    std::string text = rightAligned(std::to_string(traverse.stations.size()), 10) + "\r\n";
    for (const ControlPoint& station : adjustedStations(traverse, adjustment)) {
        text += pointLine(station.name, station.x, station.y, 0) + "\r\n";
    }
    return text;
}

}  // namespace pelgor

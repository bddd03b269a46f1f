#include "network/traverse_system.hpp"

namespace pelgor {

std::vector<const SheetName*> SystemSheet::traversePoints() const {
    std::vector<const SheetName*> points;
    points.reserve(stations.size() + 2);
    points.push_back(&start);
    for (const auto& station : stations) {
        points.push_back(&station.point);
    }
    points.push_back(&end);
    return points;
}

}  // namespace pelgor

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

double SystemSheet::length() const {
    double sum = 0;
    for (const double distance : distances) {
        sum += distance;
    }
    return sum;
}

int SystemSheet::angleCount() const {
    return static_cast<int>(stations.size()) + (startOrientation ? 1 : 0) +
           (endOrientation ? 1 : 0);
}

}  // namespace pelgor

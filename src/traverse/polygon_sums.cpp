#include "traverse/polygon_sums.hpp"

#include <cmath>
#include <cstdlib>

namespace pelgor {

PolygonSums polygonSums(const Traverse& traverse) {
    PolygonSums sums;
    const std::size_t last = traverse.stations.size() + 1;
    sums.angleCount = static_cast<int>(last);
    for (std::size_t point = 1; point <= last; ++point) {
        sums.measured += std::llround(decimalDegrees(traverse.measuredAngleAt(point)) *
                                      static_cast<double>(TenthsPerDegree));
    }
    const long long interior = 180 * (sums.angleCount - 2) * TenthsPerDegree;
    const long long exterior = 180 * (sums.angleCount + 2) * TenthsPerDegree;
    sums.interior = std::llabs(sums.measured - interior) <= std::llabs(sums.measured - exterior);
    sums.theoretical = sums.interior ? interior : exterior;
    return sums;
}

}  // namespace pelgor

#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "network/system_structure.hpp"

namespace pelgor {

struct PlanePoint {
    double x = 0;
    double y = 0;
};

// Approximate values to linearise the adjustment at: every point's
// coordinates and every direction-only target's direction (radians).
struct ProvisionalValues {
    std::vector<PlanePoint> points;  // by point index; catalogue points as given
    std::vector<double> directions;  // by direction set
};

// Walks the sheets out from what is known: a sheet goes forward from an
// oriented start, backward from an oriented end (an end is oriented, too,
// by an angle another sheet measured there towards this sheet's first leg
// or its orientation point), or, when neither is possible anywhere, along
// its chord between two points with coordinates.
// A walk that ends on a point with coordinates spreads its misclosure by
// length. Refused, naming the sheets, when some cannot be reached.
std::variant<ProvisionalValues, SystemRefusal> provisionalValues(const TraverseSystem& system,
                                                                 const SystemStructure& structure);

// An angle of a sheet in radians.
double angleRadians(const MeasuredAngle& angle);

}  // namespace pelgor

#pragma once

#include <vector>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// The points of a computed traverse as the exports and the sketch show them:
// the four control points from the catalogue and the adjusted stations, all
// with trimmed names.
struct TraversePoints {
    ControlPoint startOrientation;
    ControlPoint start;
    std::vector<ControlPoint> stations;  // in traverse order, H 0
    ControlPoint end;
    ControlPoint endOrientation;
};

TraversePoints traversePoints(const ComputedTraverse& computed);

}  // namespace pelgor

#pragma once

#include <vector>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// The points of a computed traverse as the exports and the sketch show them:
// the control points from the catalogue and the adjusted stations, all with
// trimmed names. The kind says which of them the traverse has: the
// orientation points only where it is oriented; the end point of an open
// end is a new point, as walked.
struct TraversePoints {
    ControlPoint startOrientation;
    ControlPoint start;
    std::vector<ControlPoint> stations;  // in traverse order, H 0
    ControlPoint end;
    ControlPoint endOrientation;
    TraverseKind kind;

    // The known points, in traverse order.
    std::vector<const ControlPoint*> controlPoints() const;
    // The new points: the stations, and the end point of an open end.
    std::vector<const ControlPoint*> newPoints() const;
    // The start point, every station and the end point.
    std::vector<ControlPoint> traverseLine() const;
};

TraversePoints traversePoints(const ComputedTraverse& computed);

}  // namespace pelgor

#pragma once

#include <vector>

#include "traverse/geometry.hpp"
#include "traverse/misclosure.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// What a stage adds to the measurements as it walks.
struct WalkCorrections {
    double angle = 0;  // c: decimal degrees added to every measured angle
    double kx = 0;     // increment corrections per metre of leg
    double ky = 0;
};

struct WalkedLeg {
    PlanePoint from;  // the station as the walk reached it, before the leg's own correction
    double distance = 0;
    Leg leg;  // computed from `from` shifted by kx·S and ky·S
};

// One walk of the traverse from the start point, oriented by the direction
// from the start orientation point. The end point's and the end orientation
// point's coordinates are not used.
struct Walk {
    Bearing startBearing;         // from the start orientation point to the start point
    std::vector<WalkedLeg> legs;  // k + 1; leg i runs from traverse point i to i + 1
    PlanePoint end;               // the end point as the walk reached it
    double closingDirection = 0;  // at the end point, from the angle measured there
    double length = 0;            // P, the sum of the leg lengths
};

Walk walkTraverse(const Traverse& traverse, const WalkCorrections& corrections);

// The same traverse run the other way: from the end point, oriented by the
// end orientation point, to the start point. Each angle becomes its
// complement to 360° and the legs are taken in reverse order.
Traverse reversed(const Traverse& traverse);

}  // namespace pelgor

#pragma once

#include <optional>
#include <string>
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
    // A closed traverse's own correction of each angle (traverse point i),
    // in place of c: none at the start point, whole tenths of a second.
    std::vector<double> perAngle;

    double at(std::size_t point) const { return perAngle.empty() ? angle : perAngle[point]; }
};

struct WalkedLeg {
    PlanePoint from;  // the station as the walk reached it, before the leg's own correction
    double distance = 0;
    Leg leg;  // computed from `from` shifted by kx·S and ky·S
};

// How a traverse with coordinates only at both ends was oriented: walked
// with the first leg at direction 0, then turned about the start point so
// that its chord takes the direction of the catalogue's chord.
struct ChordTurn {
    double angle = 0;           // decimal degrees in (−180°, 180°], added to every direction
    double walkedChord = 0;     // start point to the walked end point, metres
    double catalogueChord = 0;  // start point to the catalogue end point
};

// One walk of the traverse from the start point. An oriented start takes
// the direction from the start orientation point; a start by coordinates
// only takes its first leg's direction from the end orientation carried
// back through the measured angles, or from the chord to the end point.
// The end point's coordinates are used only for that chord.
struct Walk {
    Bearing startBearing;           // from the start orientation point (oriented start)
    std::vector<WalkedLeg> legs;    // k + 1; leg i runs from traverse point i to i + 1
    PlanePoint end;                 // the end point as the walk reached it
    double closingDirection = 0;    // at the end point, from its angle (oriented or closed end)
    double length = 0;              // P, the sum of the leg lengths
    std::optional<ChordTurn> turn;  // coordinates only at both ends
};

Walk walkTraverse(const Traverse& traverse, const WalkCorrections& corrections);

// Why a traverse of its kind cannot be oriented: a start by coordinates
// only with an open end, or with coordinates only at both ends a chord of
// no length (a loop, or a walk that comes back to its start). Nothing when
// it can.
std::optional<std::string> orientationRefusal(const Traverse& traverse);

// The same traverse run the other way: from the end point, oriented by the
// end orientation point, to the start point. Each angle becomes its
// complement to 360° and the legs are taken in reverse order; the kinds of
// the two ends change places (an open end has no reverse).
Traverse reversed(const Traverse& traverse);

}  // namespace pelgor

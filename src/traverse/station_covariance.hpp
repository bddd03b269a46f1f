#pragma once

#include <optional>
#include <vector>

namespace pelgor {

// A traverse linearised at its adjusted observations, as the covariances of
// its stations need it. Leg i runs from traverse point i to i + 1; the
// angles are those of every traverse point, start and end included.
struct TraverseLinearisation {
    std::vector<double> cosines;  // of each leg's direction (clockwise from north)
    std::vector<double> sines;
    std::vector<double> lengths;    // of each leg, metres
    std::vector<double> legSigmas;  // of each leg, metres
    double angleSigma = 0;          // of every angle, radians
};

// The a-priori covariance of a station's adjusted coordinates, m².
struct PlaneCovariance {
    double xx = 0;
    double yy = 0;
    double xy = 0;
};

// The covariance of every station (not the start and end points) of the
// traverse adjusted with its start and end points and both orientations
// held fixed, in time and memory linear in the stations. The angle at the
// start point is taken as given, with no error, unless `firstAngleMeasured`
// (the adjoining angle of a closed traverse only orients its first side).
//
// The state of traverse point m is (x, y, direction of the leg arriving at
// m). A forward pass carries the state's covariance from the start with the
// observations before m, a backward pass from the end with those after m;
// being independent, the two estimates combine by adding their
// information. The combination is formed from the smaller of the two (by
// the trace of the position part) as P − P S⁻¹ P with S their sum, so it
// never subtracts two large, nearly equal matrices: at either end of a long
// traverse the pass from the near end is small and the correction it takes
// is smaller still, where carrying one pass to the far end and conditioning
// it on the closure would cancel most of its digits. Nothing when a
// combined system is singular.
std::optional<std::vector<PlaneCovariance>> stationCovariances(
    const TraverseLinearisation& traverse, bool firstAngleMeasured);

// What holds a traverse of another kind in place besides its start point.
enum class EndCondition {
    Position,  // the end point's coordinates
    Chord,     // the chord's length; the traverse is turned onto the chord's direction
    None,      // nothing: an open end
};

// The covariance of every station (and of an open end's end point) of a
// traverse held by its start point
// (and its start orientation when `firstAngleMeasured`; otherwise the first
// leg's direction is taken as given) and by `end`, walked at the points
// `x`, `y` (start point to end point, in the final frame). One forward pass
// carries each station's state from the start; the end condition then
// conditions it through the state's covariance with the end point's, which
// the pass gives as it goes: linear in the stations. Nothing when a system
// is singular.
std::optional<std::vector<PlaneCovariance>> conditionedStationCovariances(
    const TraverseLinearisation& traverse, EndCondition end, bool firstAngleMeasured,
    const std::vector<double>& x, const std::vector<double>& y);

}  // namespace pelgor

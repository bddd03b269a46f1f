#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "network/system_structure.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// A nodal point's line: the direction from it to its common orientation
// target, as the weighted mean of the sheets gives it.
struct ClassicNodalLine {
    std::string point;
    std::string target;
    double direction = 0;  // decimal degrees in [0, 360)
    double x = 0;          // the nodal point's coordinates, metres
    double y = 0;
};

// One sheet's figures in the classic method.
struct ClassicSheet {
    std::string file;
    int angleCount = 0;            // n
    double length = 0;             // L, metres
    double directionWeight = 0;    // 1 / n
    double coordinateWeight = 0;   // 1 / L, L in kilometres
    bool angularChecked = true;    // both ends oriented: f_β below is known
    double angularMisclosure = 0;  // f_β, arc seconds, before the angles are corrected
    double angularTolerance = 0;   // factor · √n, arc seconds
    bool anglesOutOfTolerance = false;
    double fx = 0;  // the linear misclosure against the nodal coordinates, metres
    double fy = 0;
    double fabs = 0;
    double relative = 0;  // L / f(abs); 0 when f(abs) is 0
    bool linesOutOfTolerance = false;
};

struct ClassicNamedPoint {
    std::string name;
    double x = 0;
    double y = 0;
};

struct ClassicNodalMethod {
    std::vector<ClassicNodalLine> nodes;  // in the order of the nodal points
    std::vector<ClassicSheet> sheets;
    // Every new point: nodal points first, then each sheet's stations.
    std::vector<ClassicNamedPoint> points;
};

// Why the classic method does not apply, in words for the listing.
struct ClassicNotApplicable {
    std::string reason;
};

using ClassicOutcome = std::variant<ClassicNodalMethod, ClassicNotApplicable>;

// The classic nodal method: the nodal lines' directions by weighted least
// squares from each sheet's sum of angles (weights 1/n), each sheet's
// angular misclosure spread evenly over its angles, the nodal coordinates
// by weighted least squares from the sums of increments (weights 1/L), and
// each sheet then a connecting traverse between fixed ends with its linear
// misclosure spread in proportion to the legs. Applies when every nodal
// point has one orientation target for all its sheets and every sheet is
// oriented at a catalogue point towards a catalogue point.
ClassicOutcome classicNodalMethod(const TraverseSystem& system, const SystemStructure& structure,
                                  const Tolerances& tolerances);

// Where the classic method does not apply: each sheet's misclosures as a
// connecting traverse between its ends as given coordinates fix them (a
// point's by its index in `structure.points`; none for a point without
// them), the end directions towards their targets from the same
// coordinates. f_β where both ends are oriented towards points with
// coordinates, fx and fy where the sheet starts so oriented and both ends
// have coordinates; nothing for a sheet that cannot be walked so.
std::vector<std::optional<ClassicSheet>> sheetMisclosuresBetweenFixedEnds(
    const TraverseSystem& system, const SystemStructure& structure, const Tolerances& tolerances,
    const std::vector<std::optional<std::pair<double, double>>>& coordinates);

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// A single wrong angle: where the walks from both ends come closest.
struct AngleBlunder {
    std::size_t point = 0;  // 0 the start point, k + 1 the end point
    std::string name;
    double size = 0;  // decimal degrees the angle is likely too large by: the misclosure
    double gap = 0;   // metres between the two walks at that point
};

// A single wrong distance: the legs running nearest the closing direction of
// the linear misclosure, either way round, the nearest first.
struct LineBlunder {
    std::vector<std::size_t> legs;  // leg i runs from point i to point i + 1
    std::vector<std::string> legNames;
    double size = 0;       // the closing distance cut to millimetres, as the listing prints it
    bool tooLong = false;  // the nearest leg's measured distance is likely too long
};

// The figures of the computation that the finding rests on, and the finding.
struct BlunderFinding {
    AngularCheck angles;      // of stage 1
    LinearMisclosure linear;  // of stage 2, after the angular correction
    double linearTolerance = 0;
    bool linesOutOfTolerance = false;
    TraverseKind kind;  // what the traverse's ends let the finding see
    std::optional<AngleBlunder> angle;
    // Only looked for when the angles are in tolerance: otherwise the linear
    // misclosure is the wrong angle's doing.
    std::optional<LineBlunder> line;
};

BlunderFinding locateBlunder(const ComputedTraverse& computed);

// Legs whose direction is within this many degrees of the nearest leg's are
// named with it: they cannot be told apart by direction alone.
inline constexpr double LegDirectionMargin = 2.0;

}  // namespace pelgor

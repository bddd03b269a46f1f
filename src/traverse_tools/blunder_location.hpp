#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "compute/misclosure.hpp"
#include "traverse_tools/traverse_record.hpp"

namespace pelgor {

// The tolerances the window's fields hold by default.
struct BlunderTolerances {
    double angularFactor = 20;  // seconds per square root of the number of angles
    double absolute = 0.10;     // metres
};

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
    double size = 0;       // the closing distance, metres
    bool tooLong = false;  // the nearest leg's measured distance is likely too long
};

struct BlunderFinding {
    double angularMisclosure = 0;  // decimal degrees, computed minus given
    double angularTolerance = 0;   // seconds
    bool anglesOutOfTolerance = false;
    LinearMisclosure linear;  // after the angular correction, as in stage 2
    double linearTolerance = 0;
    bool linesOutOfTolerance = false;
    std::optional<AngleBlunder> angle;
    // Only looked for when the angles are in tolerance: otherwise the linear
    // misclosure is the wrong angle's doing.
    std::optional<LineBlunder> line;
};

BlunderFinding locateBlunder(const TraverseRecord& record, const BlunderTolerances& tolerances);

// Legs whose direction is within this many degrees of the nearest leg's are
// named with it: they cannot be told apart by direction alone.
inline constexpr double LegDirectionMargin = 2.0;

}  // namespace pelgor

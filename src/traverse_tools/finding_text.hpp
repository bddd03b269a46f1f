#pragma once

#include <string>
#include <vector>

#include "traverse/geometry.hpp"
#include "traverse/least_squares.hpp"
#include "traverse_tools/angle_format.hpp"
#include "traverse_tools/blunder_location.hpp"

namespace pelgor {

// The finding as lines of text, the same in the sketch's legend and in
// pelgor-cli diagnose: both misclosures against their tolerances, then the
// likely blunder or that none is to be looked for.
std::vector<std::string> findingLines(const BlunderFinding& finding);

// An observation of the adjustment in words: "угол в точке T5", "линия T3 – T4".
std::string observationName(const LeastSquaresAdjustment& adjustment, ObservationRef observation);

}  // namespace pelgor

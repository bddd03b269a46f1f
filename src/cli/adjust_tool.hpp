#pragma once

#include "cli/cli_commands.hpp"

#include "traverse/least_squares.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// The weights of the command line: the tolerances' defaults, overridden by
// the weights given (--sigma-angle, --sigma-distance, --sigma-ppm).
AdjustmentWeights weightsOf(const CliInvocation& invocation);

// pelgor-cli adjust DIR [--sigma-angle S] [--sigma-distance A] [--sigma-ppm B]
// [--angular S] [--abs M] [--rel N] [--json FILE]: the least-squares
// adjustment of the traverse in DIR, run like compute (normalizations
// first), into "Pelgor_mnk.txt" and, when asked, a JSON file. The weights
// not given come from the tolerances.
CommandResult adjustRow(CliContext& context);

}  // namespace pelgor

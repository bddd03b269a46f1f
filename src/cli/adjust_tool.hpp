#pragma once

#include "cli/cli_commands.hpp"

namespace pelgor {

// pelgor-cli adjust DIR [--sigma-angle S] [--sigma-distance A] [--sigma-ppm B]
// [--angular S] [--abs M] [--rel N] [--json FILE]: the least-squares
// adjustment of the traverse in DIR, run like compute (normalizations
// first), into "Pelgor_mnk.txt" and, when asked, a JSON file. The weights
// not given come from the tolerances.
CommandResult adjustRow(CliContext& context);

}  // namespace pelgor

#pragma once

#include "cli/cli_commands.hpp"

namespace pelgor {

// pelgor-cli network DIR SHEET... [--sigma-angle S] [--sigma-distance A]
// [--sigma-ppm B] [--angular S] [--abs M] [--rel N] [--classic] [--csv]
// [--dxf] [--json FILE]: the system of traverses of the named sheets,
// adjusted rigorously and by the classic nodal method, into
// "Pelgor_net.txt" and "Thlst_net.txt" (and the files asked for). The
// weights not given come from the tolerances, as adjust's do.
CommandResult adjustSystemOfTraverses(CliContext& context);

}  // namespace pelgor

#pragma once

#include "cli/cli_commands.hpp"

namespace pelgor {

// pelgor-cli import DIR FILE (or import-gsi, its former name) [--yes]
// [--route A,B,C] [--start-orientation NAME] [--end-orientation NAME]
// [--max-collimation S] [--max-index S] [--max-spread S]
// [--max-leg-difference M]: the window's "Импорт измерений…" on
// the folder, with the limits and orientation points given; prints the
// names of the files written.
CommandResult importGsiTool(CliContext& context);

// Its options, with the default limits in their help.
std::vector<CliOption> gsiImportOptions();

}  // namespace pelgor

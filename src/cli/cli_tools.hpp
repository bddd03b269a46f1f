#pragma once

#include "cli/cli_commands.hpp"

namespace pelgor {

// pelgor-cli export DIR [--csv] [--dxf] [--control]: the exchange files of
// the traverse of DIR (both when neither is asked for).
CommandResult exportTraverse(CliContext& context);

// pelgor-cli diagnose DIR [--angular N] [--abs M]: the blunder finding as text.
CommandResult diagnoseTraverse(CliContext& context);

}  // namespace pelgor

#pragma once

#include "cli/cli_commands.hpp"

namespace pelgor {

// pelgor-cli sketch DIR [--png FILE] [--svg FILE], at least one file: the
// sketch of the traverse of DIR drawn off screen.
CommandResult sketchRow(CliContext& context);

}  // namespace pelgor

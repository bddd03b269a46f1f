#pragma once

#include "cli/cli_commands.hpp"

namespace pelgor {

// pelgor-cli pdf DIR [--out FILE] [--angular S] [--abs M] [--rel N] [header
// options]: the computation sheet of the traverse of DIR, computed in
// memory, as the PDF Pelgor.pdf in DIR (or FILE); nothing else is written.
CommandResult writeSheetPdfCommand(CliContext& context);

}  // namespace pelgor

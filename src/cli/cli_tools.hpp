#pragma once

#include <optional>

#include "cli/cli_commands.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// The traverse of the command's folder computed from its files; nothing,
// after saying which, when the catalogue or the sheet is missing (a stop,
// as in every command that misses a file).
std::optional<ComputedTraverse> folderTraverse(CliContext& context, const Tolerances& tolerances);

// pelgor-cli export DIR [--csv] [--dxf] [--control]: the exchange files of
// the traverse of DIR (both when neither is asked for).
CommandResult exportTraverse(CliContext& context);

// pelgor-cli diagnose DIR [--angular N] [--abs M]: the blunder finding as text.
CommandResult diagnoseTraverse(CliContext& context);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "cli/cli_commands.hpp"
#include "core/stop.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// The rows of pelgor-cli that are no button of the window: each builds the
// request of its use case from the options and shows the result (the files
// written or the report on standard output, a stop as a message).

// The tolerances of the command line: the defaults, overridden by --angular,
// --abs and --rel where given.
Tolerances tolerancesOf(const CliInvocation& invocation);

// The files a use case wrote, one name a line, or its stop told.
CommandResult showWritten(CliContext& context,
                          const OrStop<std::vector<std::filesystem::path>>& written);

// pelgor-cli compute DIR [--angular S] [--abs M] [--rel N]: the computation
// of the window's button with the tolerances given.
CommandResult computeRow(CliContext& context);

// pelgor-cli export DIR [--csv] [--dxf] [--control] [--adjusted]: the
// exchange files of the traverse of DIR (all of them when none is asked
// for); adjusted, with the least-squares coordinates, accuracies and ellipses.
CommandResult exportRow(CliContext& context);

// pelgor-cli diagnose DIR [--angular N] [--abs M]: the blunder finding as
// text, then the least-squares adjustment's weakest station and blunder group.
CommandResult diagnoseRow(CliContext& context);

}  // namespace pelgor

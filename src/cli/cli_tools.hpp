#pragma once

#include <optional>

#include "cli/cli_commands.hpp"
#include "traverse/compass_rule.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

// The tolerances of the command line: the defaults, overridden by --angular,
// --abs and --rel where given.
Tolerances tolerancesOf(const CliInvocation& invocation);

// pelgor-cli compute DIR [--angular S] [--abs M] [--rel N]: the computation
// of the window's button with the tolerances given.
CommandResult computeTraverse(CliContext& context);

// The traverse of the command's folder computed from its files; nothing,
// after saying which, when the catalogue or the sheet is missing (a stop,
// as in every command that misses a file).
std::optional<ComputedTraverse> folderTraverse(CliContext& context, const Tolerances& tolerances);

// The least-squares adjustment of a computed traverse with the weights its
// tolerances imply; nothing, after saying why, when it cannot be adjusted.
std::optional<LeastSquaresAdjustment> rigorousAdjustment(CliContext& context,
                                                         const ComputedTraverse& computed);

// pelgor-cli export DIR [--csv] [--dxf] [--control] [--adjusted]: the
// exchange files of the traverse of DIR (both when neither is asked for);
// adjusted, with the least-squares coordinates, accuracies and ellipses.
CommandResult exportTraverse(CliContext& context);

// pelgor-cli diagnose DIR [--angular N] [--abs M]: the blunder finding as
// text, then the least-squares adjustment's weakest station and blunder group.
CommandResult diagnoseTraverse(CliContext& context);

}  // namespace pelgor

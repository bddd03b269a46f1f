#include "cli/adjust_tool.hpp"

#include <ostream>

#include "cli/cli_tools.hpp"
#include "compute/adjustment_command.hpp"
#include "compute/adjustment_listing.hpp"

namespace pelgor {

namespace {

// The weights of the command line: the tolerances' defaults, overridden by
// the weights given.
AdjustmentWeights weightsOf(const CliInvocation& invocation) {
    AdjustmentWeights weights = defaultWeights(tolerancesOf(invocation));
    weights.angle = invocation.number("--sigma-angle").value_or(weights.angle);
    weights.distanceA = invocation.number("--sigma-distance").value_or(weights.distanceA);
    weights.distancePpm = invocation.number("--sigma-ppm").value_or(weights.distancePpm);
    return weights;
}

}  // namespace

CommandResult adjustTraverse(CliContext& context) {
    AdjustmentRequest request;
    request.weights = weightsOf(context.invocation);
    request.json = context.invocation.file("--json");
    if (adjustFolderTraverse(context.form, request) == CommandResult::Stopped) {
        return CommandResult::Stopped;
    }
    context.out << context.form.file(AdjustmentListingFile).string() << '\n';
    if (request.json) {
        context.out << request.json->string() << '\n';
    }
    return CommandResult::Completed;
}

}  // namespace pelgor

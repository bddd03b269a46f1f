#include "cli/adjust_tool.hpp"

#include <ostream>

#include "cli/cli_tools.hpp"
#include "compute/adjustment_command.hpp"
#include "form_commands/form_front_end.hpp"

namespace pelgor {

AdjustmentWeights weightsOf(const CliInvocation& invocation) {
    AdjustmentWeights weights = defaultWeights(tolerancesOf(invocation));
    weights.angle = invocation.number("--sigma-angle").value_or(weights.angle);
    weights.distanceA = invocation.number("--sigma-distance").value_or(weights.distanceA);
    weights.distancePpm = invocation.number("--sigma-ppm").value_or(weights.distancePpm);
    weights.heightPer100m = invocation.number("--sigma-height").value_or(weights.heightPer100m);
    return weights;
}

CommandResult adjustRow(CliContext& context) {
    AdjustmentRequest request;
    request.folder = context.form.session.WorkingDirectory;
    request.weights = weightsOf(context.invocation);
    request.heightTolerance = tolerancesOf(context.invocation).heightFactor;
    request.json = context.invocation.file("--json");
    FormFrontEnd frontEnd(context.form);
    const AdjustmentResult result = adjustFolderTraverse(request, frontEnd);
    for (const auto& file : result.written) {
        context.out << file.string() << '\n';
    }
    return result.outcome;
}

}  // namespace pelgor

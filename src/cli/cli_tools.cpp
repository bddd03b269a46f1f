#include "cli/cli_tools.hpp"

#include <ostream>
#include <string>

#include "compute/computation_command.hpp"
#include "core/file_system.hpp"
#include "files/file_names.hpp"

#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/csv_export.hpp"
#include "traverse_tools/dxf_export.hpp"
#include "traverse_tools/finding_text.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/sketch_adjustment.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

namespace {

std::filesystem::path folderOf(const CliContext& context) {
    return context.form.session.WorkingDirectory;
}

}  // namespace

Tolerances tolerancesOf(const CliInvocation& invocation) {
    Tolerances tolerances = defaultTolerances();
    tolerances.angularFactor = invocation.number("--angular").value_or(tolerances.angularFactor);
    tolerances.absolute = invocation.number("--abs").value_or(tolerances.absolute);
    tolerances.relativeDenominator =
        invocation.number("--rel").value_or(tolerances.relativeDenominator);
    return tolerances;
}

CommandResult computeTraverse(CliContext& context) {
    return computeCoordinates(context.form, tolerancesOf(context.invocation));
}

std::optional<LeastSquaresAdjustment> rigorousAdjustment(CliContext& context,
                                                         const ComputedTraverse& computed) {
    AdjustmentOutcome outcome =
        adjustByLeastSquares(computed.traverse, defaultWeights(computed.tolerances));
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        context.form.window.inform(refusal->message);
        return std::nullopt;
    }
    return std::get<LeastSquaresAdjustment>(std::move(outcome));
}

std::optional<ComputedTraverse> folderTraverse(CliContext& context, const Tolerances& tolerances) {
    auto computed = computeFolderTraverse(folderOf(context), tolerances);
    if (const auto* stop = std::get_if<Stop>(&computed)) {
        context.form.window.inform(stop->message);
        return std::nullopt;
    }
    return std::get<ComputedTraverse>(std::move(computed));
}

CommandResult exportTraverse(CliContext& context) {
    const CliInvocation& invocation = context.invocation;
    const bool csv = invocation.has("--csv");
    const bool dxf = invocation.has("--dxf");
    const bool both = !csv && !dxf;
    // The coordinates do not depend on the tolerances.
    const auto computed = folderTraverse(context, defaultTolerances());
    if (!computed) {
        return CommandResult::Stopped;
    }
    TraversePoints points = traversePoints(*computed);
    std::optional<LeastSquaresAdjustment> adjustment;
    std::optional<DxfEllipses> ellipses;
    if (invocation.has("--adjusted")) {
        adjustment = rigorousAdjustment(context, *computed);
        if (!adjustment) {
            return CommandResult::Stopped;
        }
        for (std::size_t i = 0; i < points.stations.size(); ++i) {
            points.stations[i].x = adjustment->stations[i].x;
            points.stations[i].y = adjustment->stations[i].y;
        }
        ellipses = DxfEllipses{groundEllipseFactor(*adjustment, points), adjustment->stations};
    }
    const LeastSquaresAdjustment* adjusted = adjustment ? &*adjustment : nullptr;
    if (csv || both) {
        context.out << writeTraverseCsv(folderOf(context), points, invocation.has("--control"),
                                        adjusted)
                           .string()
                    << '\n';
    }
    if (dxf || both) {
        context.out
            << writeTraverseDxf(folderOf(context), points, ellipses ? &*ellipses : nullptr).string()
            << '\n';
    }
    return CommandResult::Completed;
}

CommandResult diagnoseTraverse(CliContext& context) {
    const auto computed = folderTraverse(context, tolerancesOf(context.invocation));
    if (!computed) {
        return CommandResult::Stopped;
    }
    for (const auto& line : findingLines(locateBlunder(*computed))) {
        context.out << line << '\n';
    }
    // The rigorous finding beside it; a traverse the adjustment refuses
    // still has the finding above, so the refusal is only said.
    const AdjustmentOutcome outcome =
        adjustByLeastSquares(computed->traverse, defaultWeights(computed->tolerances));
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        context.out << "МНК: " << refusal->message << '\n';
    } else {
        for (const auto& line : rigorousFindingLines(std::get<LeastSquaresAdjustment>(outcome))) {
            context.out << line << '\n';
        }
    }
    return CommandResult::Completed;
}

}  // namespace pelgor

#include "compute/adjustment_command.hpp"

#include "compute/traverse_inputs.hpp"
#include "core/write_plan.hpp"
#include "formats/adjustment_json.hpp"
#include "formats/adjustment_listing.hpp"

namespace pelgor {

AdjustmentResult adjustFolderTraverse(const AdjustmentRequest& request, InputFrontEnd& frontEnd) {
    const auto traverse = readNormalizedTraverse(request.folder, frontEnd);
    if (!traverse) {
        return {};
    }
    const AdjustmentOutcome outcome = adjustByLeastSquares(*traverse, request.weights);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        frontEnd.inform(refusal->message);
        return {};
    }
    const auto& adjustment = std::get<LeastSquaresAdjustment>(outcome);
    // The listing and the JSON are replaced together or not at all.
    files::WritePlan plan;
    plan.add(request.folder / AdjustmentListingFile,
             [&] { return adjustmentListing(*traverse, adjustment); });
    if (request.json) {
        plan.add(
            *request.json, [&] { return adjustmentJson(adjustment); }, files::AtLink::Output);
    }
    return {CommandResult::Completed, plan.commit()};
}

}  // namespace pelgor

#include "compute/adjustment_command.hpp"

#include "compute/traverse_inputs.hpp"
#include "core/file_system.hpp"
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
    AdjustmentResult result{CommandResult::Completed, {request.folder / AdjustmentListingFile}};
    files::writeBytes(result.written.back(), adjustmentListing(*traverse, adjustment));
    if (request.json) {
        files::writeBytes(*request.json, adjustmentJson(adjustment), files::AtLink::Output);
        result.written.push_back(*request.json);
    }
    return result;
}

}  // namespace pelgor

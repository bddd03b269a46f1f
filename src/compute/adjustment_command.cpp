#include "compute/adjustment_command.hpp"

#include "compute/adjustment_json.hpp"
#include "compute/adjustment_listing.hpp"
#include "compute/traverse_inputs.hpp"
#include "core/file_system.hpp"

namespace pelgor {

CommandResult adjustFolderTraverse(MainForm& form, const AdjustmentRequest& request) {
    const auto traverse = readNormalizedTraverse(form);
    if (!traverse) {
        return CommandResult::Stopped;
    }
    const AdjustmentOutcome outcome = adjustByLeastSquares(*traverse, request.weights);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        form.window.inform(refusal->message);
        return CommandResult::Stopped;
    }
    const auto& adjustment = std::get<LeastSquaresAdjustment>(outcome);
    files::writeBytes(form.file(AdjustmentListingFile), adjustmentListing(*traverse, adjustment));
    if (request.json) {
        files::writeBytes(*request.json, adjustmentJson(adjustment), files::AtLink::Output);
    }
    return CommandResult::Completed;
}

}  // namespace pelgor

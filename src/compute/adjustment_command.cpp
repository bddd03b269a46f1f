#include "compute/adjustment_command.hpp"

#include "compute/height_sheet_normalization.hpp"
#include "compute/traverse_inputs.hpp"
#include "core/write_plan.hpp"
#include "formats/adjustment_json.hpp"
#include "formats/adjustment_listing.hpp"
#include "traverse_tools/traverse_height_adjustment.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

namespace {

// The rigorous heights when the folder has a height sheet; a reason why
// they cannot be found is told, and the plane adjustment goes on without.
std::optional<HeightAdjustmentTable> adjustTraverseHeights(const std::vector<LegObservations>& legs,
                                                           const Traverse& traverse,
                                                           const AdjustmentRequest& request,
                                                           InputFrontEnd& frontEnd) {
    auto classic = heightsOfTraverse(traverse, legs, request.heightTolerance);
    if (const auto* stop = std::get_if<Stop>(&classic)) {
        frontEnd.inform(stop->message);
        return std::nullopt;
    }
    auto table = rigorousHeightsOfTraverse(traverse, std::get<ClassicHeights>(classic),
                                           request.weights.heightPer100m);
    if (const auto* stop = std::get_if<Stop>(&table)) {
        frontEnd.inform(stop->message);
        return std::nullopt;
    }
    return std::move(std::get<HeightAdjustmentTable>(table));
}

}  // namespace

AdjustmentResult adjustFolderTraverse(const AdjustmentRequest& request, InputFrontEnd& frontEnd) {
    const auto traverse = readNormalizedTraverse(request.folder, frontEnd);
    if (!traverse) {
        return {};
    }
    const auto heightLegs = normalizeFolderHeightSheet(request.folder, *traverse);
    if (const auto* stop = std::get_if<Stop>(&heightLegs)) {
        frontEnd.inform(stop->message);
        return {};
    }
    const AdjustmentOutcome outcome = adjustByLeastSquares(*traverse, request.weights);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        frontEnd.inform(refusal->message);
        return {};
    }
    const auto& adjustment = std::get<LeastSquaresAdjustment>(outcome);
    std::optional<HeightAdjustmentTable> heights;
    if (const auto& legs = std::get<std::optional<std::vector<LegObservations>>>(heightLegs)) {
        heights = adjustTraverseHeights(*legs, *traverse, request, frontEnd);
    }
    const HeightAdjustmentTable* heightTable = heights ? &*heights : nullptr;
    // The listing and the JSON are replaced together or not at all.
    files::WritePlan plan;
    plan.add(request.folder / AdjustmentListingFile,
             [&] { return adjustmentListing(*traverse, adjustment, heightTable); });
    if (request.json) {
        plan.add(
            *request.json, [&] { return adjustmentJson(adjustment, heightTable); },
            files::AtLink::Output);
    }
    return {CommandResult::Completed, plan.commit()};
}

}  // namespace pelgor

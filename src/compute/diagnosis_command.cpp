#include "compute/diagnosis_command.hpp"

#include <utility>

#include "traverse/least_squares.hpp"
#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/finding_text.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

OrStop<std::vector<std::string>> diagnoseTraverse(const DiagnosisRequest& request) {
    auto read = computeFolderTraverse(request.folder, request.tolerances, request.openEnd);
    if (auto* stop = std::get_if<Stop>(&read)) {
        return std::move(*stop);
    }
    const auto& computed = std::get<ComputedTraverse>(read);
    std::vector<std::string> lines = findingLines(locateBlunder(computed));
    // The rigorous finding beside it; a traverse the adjustment refuses
    // still has the finding above, so the refusal is only said.
    const AdjustmentOutcome outcome =
        adjustByLeastSquares(computed.traverse, defaultWeights(computed.tolerances));
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        lines.push_back("МНК: " + refusal->message);
    } else {
        for (auto& line : rigorousFindingLines(std::get<LeastSquaresAdjustment>(outcome))) {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

}  // namespace pelgor

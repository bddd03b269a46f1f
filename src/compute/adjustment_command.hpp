#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "compute/input_front_end.hpp"
#include "core/command_result.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

struct AdjustmentRequest {
    std::filesystem::path folder;
    AdjustmentWeights weights;
    // The factor of the height tolerance, for the classic heights the
    // rigorous ones are compared with.
    double heightTolerance = DefaultHeightToleranceFactor;
    std::optional<std::filesystem::path> json;  // where to write the JSON, if anywhere
};

struct AdjustmentResult {
    CommandResult outcome = CommandResult::Stopped;
    std::vector<std::filesystem::path> written;  // the listing, then the JSON
};

// The least-squares adjustment of the folder's traverse, read as the
// computation reads it (both normalizations first, the same sheet reading
// and catalogue lookups): writes the listing "Pelgor_mnk.txt" and, when
// asked, the JSON. With a height sheet (normalized as the computation
// does) the heights are adjusted too, and both files say so. A traverse
// that cannot be adjusted is told and stops it; a file that fails throws
// IoError.
AdjustmentResult adjustFolderTraverse(const AdjustmentRequest& request, InputFrontEnd& frontEnd);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <optional>

#include "core/main_form.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

struct AdjustmentRequest {
    AdjustmentWeights weights;
    std::optional<std::filesystem::path> json;  // where to write the JSON, if anywhere
};

// The least-squares adjustment of the working directory's traverse, read as
// the computation reads it (both normalizations first, the same sheet
// reading and catalogue lookups): writes the listing "Pelgor_mnk.txt" and,
// when asked, the JSON. A traverse that cannot be adjusted is reported to
// the user and stops the command; a file that fails throws IoError.
CommandResult adjustFolderTraverse(MainForm& form, const AdjustmentRequest& request);

}  // namespace pelgor

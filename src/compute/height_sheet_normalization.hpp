#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/stop.hpp"
#include "heights/leg_observations.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// Reads the folder's height sheet "Thdat_h.txt" for the traverse of
// "Thdat.txt" and, once it is known to fit, rewrites it in its normal
// layout; the file as it was typed is kept in "Thdat_h.bak". Nothing when
// the folder has no height sheet; a sheet that is refused is left as it is.
OrStop<std::optional<std::vector<LegObservations>>> normalizeFolderHeightSheet(
    const std::filesystem::path& folder, const Traverse& traverse);

}  // namespace pelgor

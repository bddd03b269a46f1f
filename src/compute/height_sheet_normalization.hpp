#pragma once

#include <filesystem>
#include <optional>
#include <string>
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

// Saves a height sheet typed in the window for the folder's traverse (its
// sheet in the normal layout, as a computation leaves it): refused, with
// nothing written, when the text is no height sheet or does not fit the
// sheet's legs; else written and normalized as the computation does (the
// typed text kept in "Thdat_h.bak"). The text now in the file.
OrStop<std::string> saveFolderHeightSheet(const std::filesystem::path& folder,
                                          const std::string& typed);

}  // namespace pelgor

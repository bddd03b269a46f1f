#pragma once

#include <filesystem>
#include <optional>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// Draws the sketch of a computed traverse off screen, so that no display is
// needed, into a PNG and/or an SVG file whose title block names `folder`
// and today. Throws IoError naming a file that cannot be written.
void writeSketchFiles(const ComputedTraverse& computed, const std::filesystem::path& folder,
                      const std::optional<std::filesystem::path>& png,
                      const std::optional<std::filesystem::path>& svg);

}  // namespace pelgor

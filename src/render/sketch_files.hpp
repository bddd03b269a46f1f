#pragma once

#include <filesystem>
#include <optional>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// Draws the sketch of a computed traverse off screen, so that no display is
// needed, into a PNG and/or an SVG file. Throws IoError naming a file that
// cannot be written.
void writeSketchFiles(const ComputedTraverse& computed,
                      const std::optional<std::filesystem::path>& png,
                      const std::optional<std::filesystem::path>& svg);

}  // namespace pelgor

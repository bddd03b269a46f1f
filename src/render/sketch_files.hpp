#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "core/stop.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// Draws the sketch of a computed traverse off screen, so that no display is
// needed, into a PNG and/or an SVG file whose title block names today. Throws IoError naming a file
// that cannot be written.
void writeSketchFiles(const ComputedTraverse& computed,
                      const std::optional<std::filesystem::path>& png,
                      const std::optional<std::filesystem::path>& svg);

struct SketchRequest {
    std::filesystem::path folder;
    std::optional<std::filesystem::path> png;
    std::optional<std::filesystem::path> svg;
    bool openEnd = false;  // an end point the catalogue lacks is an open end (--open)
};

// The sketch of the folder's traverse, computed from its normalized files as
// the tools read them (with the default tolerances), into the pictures asked
// for: the files written, or the stop that kept the traverse from being read.
OrStop<std::vector<std::filesystem::path>> drawFolderSketch(const SketchRequest& request);

}  // namespace pelgor

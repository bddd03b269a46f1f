#pragma once

#include <filesystem>

#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// The page the sketch is laid out on, in pixels of the PNG.
inline constexpr double SketchPageWidth = 1400;
inline constexpr double SketchPageHeight = 1000;

// The sketch of the traverse computed in `folder`, with its blunder finding
// under the tolerances given (by default those the window's fields start
// with). Throws IoError when the folder's files cannot be read.
TraverseSketch sketchOfFolder(const std::filesystem::path& folder,
                              const BlunderTolerances& tolerances = {});

}  // namespace pelgor

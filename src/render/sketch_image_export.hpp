#pragma once

#include <filesystem>

#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// The sketch as a PNG or SVG file of its page size, drawn in memory and then
// written whole through the file layer (an existing file is replaced, never
// followed through a link). A failure throws IoError naming the file and
// leaves the old file, or none.
void writeSketchPng(const std::filesystem::path& file, const TraverseSketch& sketch);
void writeSketchSvg(const std::filesystem::path& file, const TraverseSketch& sketch);

}  // namespace pelgor

#pragma once

#include <filesystem>

#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// The sketch as a PNG or SVG file of its page size; false when the file
// cannot be written.
bool writeSketchPng(const std::filesystem::path& file, const TraverseSketch& sketch);
bool writeSketchSvg(const std::filesystem::path& file, const TraverseSketch& sketch);

}  // namespace pelgor

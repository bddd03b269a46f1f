#pragma once

#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// The page the sketch is laid out on, in pixels of the PNG.
inline constexpr double SketchPageWidth = 1400;
inline constexpr double SketchPageHeight = 1000;

// The sketch of a computed traverse with its blunder finding.
TraverseSketch sketchOf(const ComputedTraverse& computed);

}  // namespace pelgor

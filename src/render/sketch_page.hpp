#pragma once

#include <optional>

#include "traverse/least_squares.hpp"
#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// The page the sketch is laid out on, in pixels of the PNG.
inline constexpr double SketchPageWidth = 1400;
inline constexpr double SketchPageHeight = 1000;
// Its pixels are 96 to the inch, as the title block and the SVG's size say.
inline constexpr double SketchPixelsPerMillimetre = 96 / 25.4;

// The sketch of a computed traverse with its blunder finding and, when it
// can be adjusted, its least-squares adjustment with the weights the
// computation's tolerances imply.
TraverseSketch sketchOf(const ComputedTraverse& computed);

// The same with a given adjustment of it (none: without the adjustment).
TraverseSketch sketchOf(const ComputedTraverse& computed, const LeastSquaresAdjustment* adjustment);

// The page a sketch is laid out on: its size in page units and, for a page
// printed at a round map scale, how many units make a millimetre. The
// window's page and its pictures are at a round scale too.
struct SketchLayout {
    double width = SketchPageWidth;
    double height = SketchPageHeight;
    std::optional<double> unitsPerMillimetre = SketchPixelsPerMillimetre;
    double titleRoom = 0;  // units kept free at the top for a title block
};

TraverseSketch sketchOf(const ComputedTraverse& computed, const LeastSquaresAdjustment* adjustment,
                        const SketchLayout& layout);

}  // namespace pelgor

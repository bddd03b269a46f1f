/*
 * Builds the sketch of a computed traverse through three overloads, each filling in what its
 * caller left out: first the adjustment, then the page layout. The last one does the work,
 * locating a blunder and laying out the page.
 */
#include "render/sketch_page.hpp"

#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

TraverseSketch sketchOf(const ComputedTraverse& computed) {
    const AdjustmentOutcome outcome =
        adjustByLeastSquares(computed.traverse, defaultWeights(computed.tolerances));
    // A refused adjustment gives a null pointer here, and the sketch is built without it.
    return sketchOf(computed, std::get_if<LeastSquaresAdjustment>(&outcome));
}

TraverseSketch sketchOf(const ComputedTraverse& computed,
                        const LeastSquaresAdjustment* adjustment) {
    return sketchOf(computed, adjustment, SketchLayout{});
}

TraverseSketch sketchOf(const ComputedTraverse& computed, const LeastSquaresAdjustment* adjustment,
                        const SketchLayout& layout) {
    TraverseSketch sketch = buildSketch(computed, locateBlunder(computed), layout.width,
                                        layout.height, layout.unitsPerMillimetre, layout.titleRoom);
    if (adjustment != nullptr) {
        addAdjustmentToSketch(sketch, *adjustment);
    }
    return sketch;
}

}  // namespace pelgor

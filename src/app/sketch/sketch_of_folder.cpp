/*
 * Lays out a computed traverse and its blunder finding on the fixed page.
 */
#include "app/sketch/sketch_of_folder.hpp"

namespace pelgor {

TraverseSketch sketchOf(const ComputedTraverse& computed) {
    return buildSketch(computed, locateBlunder(computed), SketchPageWidth, SketchPageHeight);
}

}  // namespace pelgor

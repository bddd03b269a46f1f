#include "render/sketch_page.hpp"

namespace pelgor {

TraverseSketch sketchOf(const ComputedTraverse& computed) {
    return buildSketch(computed, locateBlunder(computed), SketchPageWidth, SketchPageHeight);
}

}  // namespace pelgor

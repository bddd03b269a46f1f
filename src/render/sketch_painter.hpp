#pragma once

#include "traverse_tools/sketch_model.hpp"

class QPainter;

namespace pelgor {

// Draws the sketch in its page units; the painter's transform places the page.
// The same drawing goes to the window, to PNG and to SVG.
void paintSketch(QPainter& painter, const TraverseSketch& sketch);

}  // namespace pelgor

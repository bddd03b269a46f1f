#pragma once

#include "core/window.hpp"

namespace pelgor {

// The three tolerance fields, read anew at each use in the regional number
// format (a point accepted too). A text that is not a number throws
// ConversionError naming the field.
double angularToleranceFactor(const Window& window);   // Edit24, seconds per sqrt(angles)
double absoluteLinearTolerance(const Window& window);  // Edit26, metres
double relativeLinearTolerance(const Window& window);  // Edit25, the denominator

}  // namespace pelgor

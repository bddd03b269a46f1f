#pragma once

#include "form/window.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// The three tolerance fields in the order the computation uses them (Edit24,
// Edit26, Edit25), in the regional number format (a point accepted too). A
// text that is not a number throws ConversionError naming the field.
Tolerances readTolerances(const Window& window);

}  // namespace pelgor

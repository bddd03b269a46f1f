#pragma once

#include "traverse/sheet_layout.hpp"

namespace pelgor {

// Whether a sheet of the layout's kind may have no station on its own:
// today's kind, and one leg from an oriented start, which computes only as a
// hanging traverse to a new point, a polar point (hangsOneLeg).
bool takesNoStation(const SheetLayout& layout);
bool hangsOneLeg(const SheetLayout& layout);

}  // namespace pelgor

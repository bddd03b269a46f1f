#pragma once

#include <initializer_list>

#include "form/window.hpp"

namespace pelgor {

void setEnabled(Window& window, std::initializer_list<Control> controls, bool enabled);

// Reading, normalizing and computing the sheet (Button2, Button8, Button3):
// taken away while a sheet is being entered or edited, so that nothing uses
// the file half-made.
void setSheetReadersEnabled(Window& window, bool enabled);

}  // namespace pelgor

#pragma once

#include <string>
#include <vector>

#include "form/controls.hpp"

namespace pelgor {

// The help text a pane shows from start-up until a command first fills it:
// the catalogue's in Memo1, the sheet's in Memo2, and in Memo3 the traverse
// schemes, drawn with box-drawing characters, and how to compute and report.
std::vector<std::string> initialPaneLines(Control pane);

}  // namespace pelgor

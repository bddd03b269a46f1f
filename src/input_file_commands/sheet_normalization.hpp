#pragma once

#include <cstddef>
#include <string>

#include "form/main_form.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

// "Упорядочить файл Thdat.txt": replaces decimal commas, keeps the compacted
// sheet in "Thdat.bak", rewrites "Thdat.txt" in the normal layout, sets
// StationCount and the kinds of the sheet's ends, shows the sheet with its
// station count in Memo2 and enables Button16. Stopped, with nothing
// changed, when the sheet is missing or its lines fit no kind of traverse
// (traverse/sheet_layout.hpp).
CommandResult normalizeSheet(MainForm& form);

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <string>

#include "core/main_form.hpp"

namespace pelgor {

// "Упорядочить файл Thdat.txt": replaces decimal commas, keeps the compacted
// sheet in "Thdat.bak", rewrites "Thdat.txt" in the normal layout, sets
// StationCount, shows the sheet with its station count in Memo2 and enables
// Button16. Stopped, with nothing changed, when the sheet is missing or has
// not 2k + 5 non-empty lines.
CommandResult normalizeSheet(MainForm& form);

// The message for a sheet whose number of non-empty lines is even or below 5.
std::string sheetStructureMessage(std::size_t nonEmptyLines);

}  // namespace pelgor

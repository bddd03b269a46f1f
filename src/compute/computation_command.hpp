#pragma once

#include "core/main_form.hpp"

namespace pelgor {

// "ВЫЧИСЛИТЬ в файл Pelgor.txt": normalizes both input files before each of
// three walks of the traverse, writes the listing "Thlst.txt" section by
// section and the adjusted stations to "Pelgor.txt", and enables the
// follow-up commands.
CommandResult computeCoordinates(MainForm& form);

}  // namespace pelgor

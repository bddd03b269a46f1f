#pragma once

#include "core/main_form.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// "ВЫЧИСЛИТЬ в файл Pelgor.txt": normalizes both input files before each of
// three walks of the traverse, writes the listing "Thlst.txt" section by
// section and the adjusted stations to "Pelgor.txt", and enables the
// follow-up commands.
CommandResult computeCoordinates(MainForm& form);

// The same computation with the tolerances given as values (pelgor-cli's
// options), not read from the window's fields.
CommandResult computeCoordinates(MainForm& form, const Tolerances& tolerances);

}  // namespace pelgor

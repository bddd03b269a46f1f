#pragma once

#include "form/main_form.hpp"
#include "network_command/system_to_catalogue.hpp"

namespace pelgor {

// "Точки в каталог" through the main form: the points this system put into
// the catalogue before (named in the record beside it) have their lines
// replaced by their new coordinates, after a question naming how far they
// moved, and keep their H; the others are appended. The record is updated once the catalogue
// is written. Stopped when a question is answered No or the catalogue is
// refused.
CommandResult keepSystemPoints(MainForm& form, const SystemPointsForCatalogue& points);

}  // namespace pelgor

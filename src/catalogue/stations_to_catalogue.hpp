#pragma once

#include "core/main_form.hpp"

namespace pelgor {

// "Точки ТТ в ob.cat": appends the station lines of "Pelgor.txt" to
// "Obcat.txt" as they stand, marks the listing pane, runs the catalogue
// normalization and takes itself away until the next computation. Stopped
// when either file is missing.
CommandResult addStationsToCatalogue(MainForm& form);

}  // namespace pelgor

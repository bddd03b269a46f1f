#pragma once

#include "form/main_form.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// "ВЫЧИСЛИТЬ в файл Pelgor.txt": reads the three tolerance fields (all of
// them before any file is touched) and runs the computation on the working
// directory, with the listing in Memo3; when it ran to its end, enables the
// follow-up commands and keeps the computed traverse in the session.
CommandResult computeCoordinates(MainForm& form);

// The same with the tolerances given as values (pelgor-cli's options), not
// read from the window's fields.
CommandResult computeCoordinates(MainForm& form, const Tolerances& tolerances);

}  // namespace pelgor

#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// "TEST": writes the example catalogue "Obcat.txt" and measurement sheet
// "Thdat.txt" in their typed layouts, asking first and before replacing an
// existing file.
CommandResult writeTestExample(MainForm& form);

}  // namespace pelgor

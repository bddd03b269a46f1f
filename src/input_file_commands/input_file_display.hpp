#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// Shows the catalogue in Memo1; with a file of another name chosen in the
// picker, shows that file instead.
CommandResult showCatalogueFile(MainForm& form);

// Shows the measurement sheet in Memo2 in the same way, and locks the sheet
// for editing (Button16 disabled).
CommandResult showSheetFile(MainForm& form);

}  // namespace pelgor

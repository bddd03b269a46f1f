#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// "Правка: РАЗР": after the user agrees, loads "Thdat.txt" into Memo2 and
// makes the pane editable; the sheet readers are unavailable until saving.
// A missing sheet fails with the file error before anything changes.
CommandResult unlockSheet(MainForm& form);

// "Правка: ЗАПР": writes the pane's lines over "Thdat.txt" in one step and
// locks the pane again. A failed write leaves the pane editable with the
// edits in it and Button17 available, so that saving can be tried again.
CommandResult saveEditedSheet(MainForm& form);

}  // namespace pelgor

#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// "То же, в файл  Pelgor.doc": copies the printable report "Thlst.txt" to
// "Pelgor.txt.doc" byte for byte, removes "Thlst.txt" and appends the
// word-processor instructions to Memo3. Without a report it disables itself.
// When the copy fails "Thlst.txt" stays, the error says so, and no
// instructions are shown.
CommandResult handOverToWord(MainForm& form);

}  // namespace pelgor

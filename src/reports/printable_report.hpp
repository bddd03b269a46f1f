#pragma once

#include "core/main_form.hpp"

namespace pelgor {

// "Сформировать отчет для печати в файл Thlst.txt": once the project is
// authorized, writes the printable report to "Pelgor_v.txt", shows it in
// Memo3, puts it over the listing "Thlst.txt" and hands over to Button12.
// When the report cannot replace the listing, "Pelgor_v.txt" is kept, the
// error names it, and neither button changes.
CommandResult writePrintableReport(MainForm& form);

}  // namespace pelgor

#pragma once

#include "form/main_form.hpp"
#include "reports/report_header_texts.hpp"

namespace pelgor {

// "Сформировать отчет для печати в файл Thlst.txt": once the project is
// authorized, writes the printable report to "Pelgor_v.txt", shows it in
// Memo3, puts it over the listing "Thlst.txt" and hands over to Button12.
// When the report cannot replace the listing, "Pelgor_v.txt" is kept, the
// error names it, and neither button changes.
// The report's header is the one the form's fields hold.
CommandResult writePrintableReport(MainForm& form);

// The same with the header given (pelgor-cli builds it from the folder and
// its options).
CommandResult writePrintableReport(MainForm& form, const ReportHeader& header);

}  // namespace pelgor

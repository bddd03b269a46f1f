#include "reports/printable_report.hpp"

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "reports/report_header.hpp"
#include "reports/report_input.hpp"
#include "reports/report_layout.hpp"

namespace pelgor {

CommandResult writePrintableReport(MainForm& form) {
    return writePrintableReport(form, reportHeaderOf(form.window));
}

CommandResult writePrintableReport(MainForm& form, const ReportHeader& header) {
    if (!ProjectAuthorized(form, header)) {
        form.window.inform("Необходимо авторизовать проект");
        return CommandResult::Stopped;
    }
    if (!ReportInputPresent(form)) {
        return CommandResult::Stopped;
    }
    form.window.setListingLayout(ListingLayout::Listing);

    const auto scratch = form.file(ReportScratchFile);
    const auto listing = form.file(ListingFile);
    files::writeLines(scratch, printableReportLines(header, files::readLines(listing)));
    form.window.setPaneLines(Control::Memo3, PaneText::fromText(files::readBytes(scratch)));

    try {
        files::copy(scratch, listing);
    } catch (const IoError& error) {
        // The scratch file is then the only copy of the report: it stays.
        throw IoError(std::string(error.what()) + "\nОтчет для печати сохранен в файле \"" +
                      scratch.string() + "\"");
    }
    files::remove(scratch);

    form.window.setEnabled(Control::Button6, false);
    form.window.setEnabled(Control::Button12, true);
    return CommandResult::Completed;
}

}  // namespace pelgor

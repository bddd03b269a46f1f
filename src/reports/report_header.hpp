#pragma once

#include "form/main_form.hpp"
#include "reports/report_header_texts.hpp"

namespace pelgor {

// "Авторизация проекта: kzm": shortens the listing pane so that the report
// header panel under it shows.
CommandResult openReportHeader(MainForm& form);

// "Записать данные авторизации в форму отчета": keeps the header fields in the
// working folder's "Pelgor_header.txt", then names each mandatory header
// field that still holds its sample value and covers the panel again, unless
// the reviewer is still the sample (then the panel stays open and the
// command stops). After a computation no field is examined.
CommandResult saveReportHeader(MainForm& form);

// The gate of the printable report: a computation has run in this session, or
// the header names a reviewer other than the sample.
bool ProjectAuthorized(const MainForm& form, const ReportHeader& header);

}  // namespace pelgor

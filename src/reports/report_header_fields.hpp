#pragma once

#include "formats/sheet_header.hpp"
#include "reports/report_header_texts.hpp"

namespace pelgor {

// The header's lines as the sheet prints them: trimmed, a field that still
// holds the form's initial text marked as a sample.
ReportHeaderFields reportHeaderFields(const ReportHeader& header);

}  // namespace pelgor

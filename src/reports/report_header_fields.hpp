#pragma once

#include <string>
#include <vector>

#include "reports/report_header_texts.hpp"

namespace pelgor {

// One line of the report header as the computation sheet prints it.
struct HeaderField {
    std::string label;    // "Объект:"
    std::string text;     // as typed, trimmed
    bool sample = false;  // still the form's initial text: printed greyed
};

// The report header of the form: what it names above the sheet and who signs it.
struct ReportHeaderFields {
    std::vector<HeaderField> lines;  // object, location, customer, contractor, contract,
                                     // instrument, coordinate and height systems
    HeaderField computedBy;
    HeaderField checkedBy;
};

// The header's lines as the sheet prints them: trimmed, a field that still
// holds the form's initial text marked as a sample.
ReportHeaderFields reportHeaderFields(const ReportHeader& header);

}  // namespace pelgor

#pragma once

#include <string>
#include <vector>

namespace pelgor {

// One line of the report header as the computation sheet prints it.
struct HeaderField {
    std::string label;    // "Объект:"
    std::string text;     // as typed, trimmed
    bool sample = false;  // still the form's initial text: printed as a blank to fill in
};

// The report header as the sheet prints it: what it names above the table and
// who signs it.
struct ReportHeaderFields {
    std::vector<HeaderField> lines;  // object, location, customer, contractor, contract,
                                     // instrument, coordinate and height systems
    HeaderField computedBy;
    HeaderField checkedBy;
};

}  // namespace pelgor

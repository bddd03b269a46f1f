#pragma once

#include <string>
#include <vector>

#include "core/window.hpp"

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

// The header as the form's fields hold it now.
ReportHeaderFields reportHeaderFields(const Window& window);

}  // namespace pelgor

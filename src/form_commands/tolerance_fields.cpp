#include "form_commands/tolerance_fields.hpp"

#include "form/entry_number.hpp"
#include "form/form_design.hpp"

namespace pelgor {

namespace {

// A field named by the caption of the label beside it.
double readTolerance(const Window& window, Control field, Control label) {
    return readEntryNumber(window, field, designOf(label).text);
}

}  // namespace

Tolerances readTolerances(const Window& window) {
    Tolerances tolerances;
    tolerances.angularFactor = readTolerance(window, Control::Edit24, Control::Label30);
    tolerances.absolute = readTolerance(window, Control::Edit26, Control::Label31);
    tolerances.relativeDenominator = readTolerance(window, Control::Edit25, Control::Label32);
    return tolerances;
}

}  // namespace pelgor

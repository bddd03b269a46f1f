#include "form_commands/computation_button.hpp"

#include "compute/computation.hpp"
#include "form_commands/form_front_end.hpp"
#include "form_commands/tolerance_fields.hpp"

namespace pelgor {

CommandResult computeCoordinates(MainForm& form) {
    // The tolerances are checked before any file is touched: a field that is
    // not a number leaves every file and pane as it was.
    return computeCoordinates(form, readTolerances(form.window));
}

CommandResult computeCoordinates(MainForm& form, const Tolerances& tolerances) {
    form.session.LastComputation.reset();
    FormFrontEnd frontEnd(form);
    ComputationResult result =
        computeTraverse({form.session.WorkingDirectory, tolerances}, frontEnd);
    if (result.outcome == CommandResult::Completed) {
        for (Control control : {Control::Button18, Control::Button9, Control::Button6}) {
            form.window.setEnabled(control, true);
        }
        form.session.LastComputation = std::move(result.computed);
    }
    return result.outcome;
}

}  // namespace pelgor

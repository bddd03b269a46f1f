#include "catalogue/point_fields.hpp"

namespace pelgor {

CommandResult enableAddingWhenFilled(MainForm& form) {
    for (Control field : {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4}) {
        if (form.window.text(field).empty()) {
            return CommandResult::Completed;
        }
    }
    form.window.setEnabled(Control::Button4, true);
    return CommandResult::Completed;
}

}  // namespace pelgor

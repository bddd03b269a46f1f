/*
 * Switches several controls of a window to the same state, one call for each in the order listed.
 */
#include "sheet/control_groups.hpp"

namespace pelgor {

void setEnabled(Window& window, std::initializer_list<Control> controls, bool enabled) {
    for (Control control : controls) {
        window.setEnabled(control, enabled);
    }
}

void setSheetReadersEnabled(Window& window, bool enabled) {
    setEnabled(window, {Control::Button2, Control::Button8, Control::Button3}, enabled);
}

}  // namespace pelgor

/*
 * Stores each control's state in a fixed array indexed by the control's numeric value. The
 * constructor lays the design's enabled flag and text over the defaults, and the overrides then
 * read or replace single fields through the two state() lookups. Nothing is drawn and no event is
 * raised, so a caller sees just what was last stored.
 */
#include "form/state_window.hpp"

namespace pelgor {

StateWindow::StateWindow() {
    // A control the design does not list keeps the defaults: enabled, read-only, unchecked, empty.
    for (const auto& design : formDesign()) {
        auto& s = state(design.control);
        s.enabled = design.enabled;
        s.text = std::string(design.text);
    }
}

StateWindow::ControlState& StateWindow::state(Control control) {
    // at() throws std::out_of_range for a value past the end of the array.
    return states_.at(static_cast<std::size_t>(control));
}

const StateWindow::ControlState& StateWindow::state(Control control) const {
    return states_.at(static_cast<std::size_t>(control));
}

void StateWindow::setEnabled(Control control, bool enabled) {
    state(control).enabled = enabled;
}

bool StateWindow::isEnabled(Control control) const {
    return state(control).enabled;
}

std::string StateWindow::text(Control control) const {
    return state(control).text;
}

void StateWindow::setText(Control control, const std::string& text) {
    state(control).text = text;
}

bool StateWindow::isChecked(Control control) const {
    return state(control).checked;
}

void StateWindow::setChecked(Control control, bool checked) {
    state(control).checked = checked;
}

std::vector<std::string> StateWindow::paneLines(Control pane) const {
    return state(pane).lines.lines();
}

void StateWindow::setPaneLines(Control pane, PaneText lines) {
    state(pane).lines = std::move(lines);
}

void StateWindow::addPaneLine(Control pane, const std::string& line) {
    state(pane).lines.append(line);
}

void StateWindow::setPaneReadOnly(Control pane, bool readOnly) {
    state(pane).readOnly = readOnly;
}

bool StateWindow::isPaneReadOnly(Control pane) const {
    return state(pane).readOnly;
}

void StateWindow::setListingLayout(ListingLayout layout) {
    layout_ = layout;
}

void StateWindow::focus(Control control) {
    focused_ = control;
}

}  // namespace pelgor

#pragma once

#include <optional>

#include "form/controls.hpp"

namespace pelgor {

// What the Enter key does in an entry field. A field of an entry sequence
// hands on to the next field to fill; the last field of a sequence, or a field
// that feeds exactly one command, presses that command's button. Fields read
// by several commands (the report header, the tolerances) do nothing.
struct EnterInField {
    enum class Kind { Nothing, NextField, Press };
    Kind kind = Kind::Nothing;
    Control target = Control::Edit1;
};
EnterInField enterInField(Control field);

// Where the keyboard focus goes after a press of a button that was made from
// the keyboard or with the focus on it: the next control of the button's
// entry sequence, never a command that changes files. `whenLost` entries
// apply only when the control that had the focus can no longer hold it (the
// button disabled itself, the field it was pressed from was disabled, the
// panel it sits on closed); the others also when the command completed.
struct FocusAfterPress {
    Control target;
    bool whenLost;
};
std::optional<FocusAfterPress> focusAfterPress(Control button);

}  // namespace pelgor

#pragma once

#include "core/main_form.hpp"

namespace pelgor {

// Change handlers of the fields of a point to add (name, X, Y, H); all four
// do the same: once every field holds text, blanks included, Button4 becomes
// available. Emptying a field later does not take it away.
CommandResult Edit1Change(MainForm& form);
CommandResult Edit2Change(MainForm& form);
CommandResult Edit3Change(MainForm& form);
CommandResult Edit4Change(MainForm& form);

}  // namespace pelgor

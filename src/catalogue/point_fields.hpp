#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// The change handler of each field of a point to add (name, X, Y, H): once
// every field holds text, blanks included, Button4 becomes available.
// Emptying a field later does not take it away.
CommandResult enableAddingWhenFilled(MainForm& form);

}  // namespace pelgor

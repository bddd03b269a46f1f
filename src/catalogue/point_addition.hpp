#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// "Добавить точку в файл obcat.txt": adds the point of Edit1..Edit4 at the
// end of "Obcat.txt" (or creates the catalogue with it) and then runs the
// catalogue normalization. Stopped when a field is blank or the name is
// already in the catalogue; a number that cannot be read throws
// ConversionError before any file is touched.
CommandResult addPoint(MainForm& form);

}  // namespace pelgor

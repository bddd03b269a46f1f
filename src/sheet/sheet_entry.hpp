#pragma once

#include "form/main_form.hpp"

namespace pelgor {

// The new-sheet panel. Each command writes its fields into "Thdat.txt"
// exactly as they are typed (nothing is trimmed) and moves the panel on by
// enabling the controls of the next step; a file that cannot be written ends
// the command before the enabling changes. An angle out of its range (minutes
// or seconds of 60 and more, degrees above 360) is refused, naming its field,
// before anything is written.

// "Создать файл Thdat.txt": an empty sheet, after asking when one exists;
// opens the start fields and takes the sheet readers away.
CommandResult createSheet(MainForm& form);

// "Записать отмыкание вThdat.txt": the sheet's first three lines (the two
// start points with the angle and the first distance), replacing the file;
// with "углы правые" ticked the line that says so comes first.
CommandResult writeSheetStart(MainForm& form);

// "Добавить i-ю точку в Thdat.txt": one station with its distance; may be
// pressed any number of times. A name the sheet already holds is refused;
// after a station is added its fields are emptied and the name field takes the
// focus.
CommandResult addSheetStation(MainForm& form);

// "Записать примыкание в Thdat.txt": the two end points, the last without a
// line break; closes the panel and gives the sheet readers back.
CommandResult writeSheetEnd(MainForm& form);

}  // namespace pelgor

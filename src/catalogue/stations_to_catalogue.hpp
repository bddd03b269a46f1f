#pragma once

#include <string_view>

#include "form/main_form.hpp"

namespace pelgor {

// What becomes of the stations of a traverse out of tolerance: the window
// asks, pelgor-cli refuses unless told to add them.
enum class OutOfTolerance { Ask, Refuse, Add };

// Told when "Pelgor.txt" is not the result of the folder's sheet and catalogue.
inline constexpr std::string_view ResultNotOfTheSheetMessage =
    "Файл Pelgor.txt не соответствует ведомости Thdat.txt: выполните вычисление";

// "Точки ТТ в ob.cat": computes the traverse in memory from the folder's
// catalogue and sheet first; when "Pelgor.txt" holds exactly its stations
// (and the traverse is within its tolerances, or `policy` lets it in)
// appends the station lines of "Pelgor.txt" to "Obcat.txt" as they stand,
// marks the listing pane, runs the catalogue normalization and takes itself
// away until the next computation. Stopped when a file is missing, the result
// is not the sheet's or the traverse out of tolerance stays out.
// The stations of an open traverse (its end point among them) count as out
// of tolerance: nothing checks them. The window takes such a traverse and
// asks; pelgor-cli takes it only with `openEnd` (its --open).
CommandResult addStationsToCatalogue(MainForm& form);
CommandResult addStationsToCatalogue(MainForm& form, OutOfTolerance policy, bool openEnd);

}  // namespace pelgor

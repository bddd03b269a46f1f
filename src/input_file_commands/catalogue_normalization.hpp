#pragma once

#include <optional>
#include <string>

#include "files/catalogue_check.hpp"
#include "form/main_form.hpp"

namespace pelgor {

// "Упорядочить файл obcat.txt": checks the catalogue, keeps the backup
// "obcat.bak", rewrites "Obcat.txt" in the normal layout, shows it with its
// number of points in Memo1 and enables Button5. Stopped when the file is
// missing or rejected.
CommandResult normalizeCatalogue(MainForm& form);

// The catalogue text as the normalization's check step makes it (the count
// corrected, decimal commas replaced, names cut, numbers rounded, a point on
// the first line kept); nothing after telling the user why it is refused. A
// number no double holds is the input/output error naming the line.
std::optional<std::string> checkedCatalogueText(MainForm& form, std::string text);

// A point line of the catalogue's normal layout, appended to `out` without a
// line break: the name right-aligned in 8 bytes, X, Y and H with three
// decimals right-aligned in 11, 12 and 9 characters. A number that would
// touch the field before it gets one blank in front, so that every line can
// be split into its fields again.
void appendNormalPointLine(std::string& out, std::string_view name, double x, double y, double h);

}  // namespace pelgor

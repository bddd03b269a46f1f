#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "traverse/sheet_layout.hpp"

namespace pelgor {

// The first line with more words than its place in the sheet holds (an angle
// line has a name and three numbers, a distance line one number), with a name
// the catalogue could not hold, with an angle out of its range or with a
// station's name that stands elsewhere too.
// The sheet is `file` in the messages. A number no double holds throws
// IoError naming the file and the line.
std::optional<std::string> sheetLineRefusal(std::string_view sheet, const SheetLayout& layout,
                                            std::string_view file);

}  // namespace pelgor

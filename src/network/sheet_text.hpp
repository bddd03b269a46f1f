#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "network/traverse_system.hpp"
#include "traverse/sheet_layout.hpp"

namespace pelgor {

// Reads one sheet of a system from its text, typed or in the normal layout:
// blank lines skipped, a decimal comma read as a point. The second line and
// the line before the last say whether each end is oriented (an angle line)
// or fixed by coordinates only (a name line beside a distance line). Refused,
// naming the sheet and line, when the lines fit no kind or a number does not
// read.
std::variant<SystemSheet, SystemRefusal> systemSheetFromText(std::string_view text,
                                                             std::string file);

// The layout systemSheetFromText reads the text in; nothing when its lines
// fit no kind.
std::optional<SheetLayout> systemSheetLayout(std::string_view text);

}  // namespace pelgor

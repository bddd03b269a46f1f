#pragma once

#include <optional>
#include <string_view>

#include "form/window.hpp"

namespace pelgor {

// The decimal separator of the user's regional settings (the locale of the
// environment the program started in); a point when it cannot be read.
char regionalDecimalSeparator();

// A number as typed into an entry field: blanks at both ends are ignored and
// the decimal separator may be the regional one or a point, so that texts
// such as "0.10" also work under regional settings with a decimal comma.
// Nothing when the text is not a finite number.
std::optional<double> parseEntryNumber(std::string_view text, char decimalSeparator);

// The number in an entry field, read with the regional separator. Throws
// ConversionError naming the field by `caption`, the text of its label, with
// the way out on a line of its own: what to type, `example` for instance.
double readEntryNumber(const Window& window, Control field, std::string_view caption,
                       std::string_view example = "20 или 0.10");

}  // namespace pelgor

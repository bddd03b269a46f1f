#pragma once

#include <cstddef>
#include <string>

namespace pelgor {

// The one way every number is written to a file: fixed-point with exactly
// `decimals` decimals, rounded on the value's 17-significant-digit decimal
// expansion with halves away from zero (48.5 with no decimals gives 49). A
// value that rounds to zero carries no minus sign. Throws std::domain_error
// for infinities and NaN, which must never reach a file.
std::string formatFixed(double value, int decimals);

// formatFixed right-aligned in a field of `width` bytes; a longer number
// widens the field.
std::string formatFixed(double value, int decimals, std::size_t width);

// Appends formatFixed to a fixed-column line, right-aligned in a field of
// `width` bytes. A number that fills or overflows its field keeps one blank in
// front, so that the fields of the line can always be split again.
void appendNumberField(std::string& line, double value, int decimals, std::size_t width);

}  // namespace pelgor

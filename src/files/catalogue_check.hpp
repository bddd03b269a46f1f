#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The catalogue's lines as its normalization checks them, for every reader
// that must take the catalogue as the normalization would.
namespace pelgor {

// Whether a line is a point line the normalization takes: a valid name and
// three numbers. A catalogue's first line that is one is a point, not the
// count line.
bool isPointLine(std::string_view line);

// Why the normalization would refuse a catalogue text, with the same
// message: an encoding other than UTF-8, or the first line after the count
// line that is not a point line. Nothing when it would take the text.
std::optional<std::string> catalogueRefusal(std::string_view text);

// Appends the check layout of point line `lineNumber` (name, then X, Y, H
// with at most three decimals) to `out`; false when the line is no point
// line. `scratch` is working room. A number no double holds is the
// input/output error naming the catalogue and the line.
bool checkLine(std::string& out, std::string_view line, std::size_t lineNumber,
               std::string& scratch);

// The refusal of a line that is no point line, showing the line and naming
// a number written with an exponent.
std::string badLineMessage(std::size_t lineNumber, std::string_view line);

}  // namespace pelgor

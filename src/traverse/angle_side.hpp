#pragma once

#include <string_view>

namespace pelgor {

// Which of the two angles at a point a sheet holds: the left angle of the
// traverse (clockwise from the back direction to the forward one), or the
// right angle (counter-clockwise, 360° less the left one).
enum class AngleSide { Left, Right };

// The line that a sheet of right angles begins with, before its first
// point; a sheet without it holds left angles. Its two words cannot be a
// point name (a name has no blank), so no sheet of left angles reads as one.
inline constexpr std::string_view RightAnglesLine = "углы правые";

// Whether a line is that marker, however blanks stand around its words.
bool isRightAnglesLine(std::string_view line);

}  // namespace pelgor

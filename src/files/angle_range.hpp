#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pelgor {

// Which sixty seconds pass: a typed angle keeps its seconds under 60, while a
// sheet the normalization wrote may hold "60.0" for 59.96″ rounded.
enum class SixtySeconds { Refused, AcceptedAsRounded };

// Checks the three numbers of a measured angle, given as their words, against
// the ranges a typed angle keeps: whole degrees 0 to 360, whole minutes 0 to
// 59, seconds 0 to under 60 (degrees and minutes count as the normal layout
// writes them, rounded to whole; seconds as typed, or rounded to 0.1 when 60.0
// is accepted). Gives the fault as a
// phrase ("минуты 61 вне пределов 0–59"), nothing when the angle is in range
// or a word is no number (that is refused elsewhere).
std::optional<std::string> angleRangeFault(std::string_view degrees, std::string_view minutes,
                                           std::string_view seconds, SixtySeconds sixty);

// An angle as typed in one field, "232 31 48": the range fault of its three
// numbers (sixty seconds refused), nothing when it is in range or is not three
// numbers.
std::optional<std::string> typedAngleFault(std::string_view text);

}  // namespace pelgor

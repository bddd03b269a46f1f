#pragma once

#include <optional>
#include <string_view>

namespace pelgor::raw {

// How a file writes its angles.
enum class AngleUnit {
    Degrees,  // decimal degrees
    Dms,      // degrees, minutes and seconds packed as DDD.MMSS (fractions of a second after)
    Gons,     // 400 to the circle
    Mils,     // 6400 to the circle
};

// How a file writes its lengths.
enum class LengthUnit { Metres, Feet, UsSurveyFeet };

// The angle a text holds, in decimal degrees (not reduced to the circle);
// nothing when the text is no number in the file-number format or, in DMS,
// when its minutes or seconds reach 60.
std::optional<double> parseAngle(std::string_view text, AngleUnit unit);

// The length a text holds, in metres; nothing when the text is no number.
std::optional<double> parseLength(std::string_view text, LengthUnit unit);

// The direction reduced to [0, 360).
double onCircle(double degrees);

}  // namespace pelgor::raw

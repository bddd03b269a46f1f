#pragma once

#include <string>
#include <string_view>

namespace pelgor {

// The lines of a measurement sheet in its normal layout, appended without
// their line breaks. Every writer of a normal sheet builds its lines here.

// A name alone, right-aligned in 8 bytes (cut before a character that would
// not fit whole).
void appendNameLine(std::string& out, std::string_view name);

// Where an angle line stands: the end point's line gives its degrees one
// column more.
enum class AngleLinePlace { StartOrStation, EndPoint };

// The name, then whole degrees, whole minutes and seconds to 0.1.
void appendAngleLine(std::string& out, std::string_view name, double degrees, double minutes,
                     double seconds, AngleLinePlace place);

// A distance in metres to the millimetre, right-aligned in 27 characters.
void appendDistanceLine(std::string& out, double metres);

// The widest line of the layout, a distance line.
inline constexpr std::size_t DistanceLineWidth = 27;

}  // namespace pelgor

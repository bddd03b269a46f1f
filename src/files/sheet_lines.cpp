#include "files/sheet_lines.hpp"

#include <cstddef>

#include "core/number_format.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

constexpr std::size_t DegreesWidth = 4;
constexpr std::size_t EndDegreesWidth = 5;
constexpr std::size_t MinutesWidth = 3;
constexpr std::size_t SecondsWidth = 5;

}  // namespace

void appendNameLine(std::string& out, std::string_view name) {
    out.append(rightAligned(cutToBytes(name, NameFieldBytes), NameFieldBytes));
}

void appendAngleLine(std::string& out, std::string_view name, double degrees, double minutes,
                     double seconds, AngleLinePlace place) {
    appendNameLine(out, name);
    appendNumberField(out, degrees, 0,
                      place == AngleLinePlace::EndPoint ? EndDegreesWidth : DegreesWidth);
    appendNumberField(out, minutes, 0, MinutesWidth);
    appendNumberField(out, seconds, 1, SecondsWidth);
}

void appendDistanceLine(std::string& out, double metres) {
    out.append(formatFixed(metres, 3, DistanceLineWidth));
}

}  // namespace pelgor

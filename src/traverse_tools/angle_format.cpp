#include "traverse_tools/angle_format.hpp"

#include <cmath>

#include "core/number_format.hpp"
#include "core/printed_units.hpp"

namespace pelgor {

DegMinSec partsOfTenths(double tenths) {
    const double whole = std::fabs(tenths);
    const double degrees = std::floor(whole / 36000);
    const double minutes = std::floor((whole - degrees * 36000) / 600);
    const double seconds = (whole - degrees * 36000 - minutes * 600) / 10;
    const double sign = tenths < 0 ? -1 : 1;
    return {sign * degrees, sign * minutes, sign * seconds};
}

DegMinSec printedParts(double decimalDegrees, SecondsCarry carry) {
    if (carry == SecondsCarry::AsSplit) {
        return SplitDegrees(decimalDegrees);
    }
    return partsOfTenths(printedUnits(decimalDegrees * 36000, 0));
}

std::string angleText(const DegMinSec& split, AngleMarks marks) {
    const std::string degrees = formatFixed(std::fabs(split.degrees), 0);
    const std::string minutes = formatFixed(std::fabs(split.minutes), 0);
    const std::string seconds = formatFixed(std::fabs(split.seconds), 1);
    const bool zero = degrees == "0" && minutes == "0" && seconds == "0.0";
    const bool negative = split.degrees < 0 || split.minutes < 0 || split.seconds < 0;
    const bool typographic = marks == AngleMarks::Typographic;
    return std::string(negative && !zero ? "-" : "") + degrees + "°" +
           (minutes.size() < 2 ? "0" : "") + minutes + (typographic ? "′" : "'") +
           (seconds.size() < 4 ? "0" : "") + seconds + (typographic ? "″" : "\"");
}

std::string angleText(double decimalDegrees, AngleMarks marks, SecondsCarry carry) {
    return angleText(printedParts(decimalDegrees, carry), marks);
}

std::string signedAngleText(double decimalDegrees) {
    const std::string text = angleText(decimalDegrees, AngleMarks::Ascii, SecondsCarry::AsSplit);
    return text.starts_with('-') ? text : "+" + text;
}

}  // namespace pelgor

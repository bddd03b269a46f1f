#include "raw/raw_units.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "core/text.hpp"
#include "core/text_reader.hpp"

namespace pelgor::raw {

namespace {

constexpr double MetresPerFoot = 0.3048;
constexpr double MetresPerUsSurveyFoot = 1200.0 / 3937.0;

bool allDigits(std::string_view text) {
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// DDD.MMSSss read digit by digit, so that 0.3000 is 30′ exactly and no
// binary fraction of the packed value leaks into the seconds.
std::optional<double> packedDms(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));
    if (whole.empty() || whole.size() > 9 || !allDigits(whole) || !allDigits(fraction)) {
        return std::nullopt;
    }
    fraction.resize(std::max<std::size_t>(fraction.size(), 4), '0');
    const int minutes = (fraction[0] - '0') * 10 + (fraction[1] - '0');
    const std::string secondsText = fraction.substr(2, 2) + "." + fraction.substr(4) + "0";
    double seconds = 0;
    std::from_chars(secondsText.data(), secondsText.data() + secondsText.size(), seconds);
    long degrees = 0;
    std::from_chars(whole.data(), whole.data() + whole.size(), degrees);
    if (minutes >= 60 || seconds >= 60) {
        return std::nullopt;
    }
    const double value = static_cast<double>(degrees) + minutes / 60.0 + seconds / 3600.0;
    return negative ? -value : value;
}

}  // namespace

std::optional<double> parseAngle(std::string_view text, AngleUnit unit) {
    text = trimmed(text);
    double value = 0;
    if (!parseFileNumber(text, value)) {
        return std::nullopt;
    }
    switch (unit) {
        case AngleUnit::Degrees:
            return value;
        case AngleUnit::Dms:
            return packedDms(text);
        case AngleUnit::Gons:
            return value * 0.9;
        case AngleUnit::Mils:
            return value * 360.0 / 6400.0;
    }
    return std::nullopt;
}

std::optional<double> parseLength(std::string_view text, LengthUnit unit) {
    double value = 0;
    if (!parseFileNumber(trimmed(text), value)) {
        return std::nullopt;
    }
    switch (unit) {
        case LengthUnit::Metres:
            return value;
        case LengthUnit::Feet:
            return value * MetresPerFoot;
        case LengthUnit::UsSurveyFeet:
            return value * MetresPerUsSurveyFoot;
    }
    return std::nullopt;
}

double onCircle(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    const double positive = reduced < 0 ? reduced + 360.0 : reduced;
    // A tiny negative remainder rounds up to the full circle.
    return positive >= 360.0 ? 0.0 : positive;
}

}  // namespace pelgor::raw

#include "core/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "core/printed_units.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

constexpr int SignificantDigits = 17;

// Adds one unit in the last place of a string of decimal digits; returns
// true when the carry runs out of the first digit.
bool incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Digits up to the kept decimal below which a short form is exact (see
// formatShortForm).
constexpr int ShortFormDigits = 15;

constexpr double PowersOfTen[ShortFormDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The common case without a 17-digit conversion: a value that is exactly what
// a decimal with `decimals` decimals reads back as (a number taken from a file
// and written again) is written as that decimal. With fewer than 15 digits
// such a decimal is the only one near the value, and the 17-digit expansion
// lies within half a unit of its last decimal, so rounding gives the same
// text. False when the value is not such a decimal.
// Writes a whole number of units of the last kept decimal as the decimal
// text it stands for, with a minus sign for a negative value that is not 0.
void writeUnits(double units, bool negative, int decimals, std::string& text) {
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint64_t>(units));
    const auto count = static_cast<std::size_t>(end.ptr - digits);
    const auto kept = static_cast<std::size_t>(decimals);
    text.clear();
    if (negative && units != 0) {
        text.push_back('-');
    }
    if (count > kept) {
        text.append(digits, count - kept);
    } else {
        text.push_back('0');
    }
    if (kept > 0) {
        text.push_back('.');
        if (count < kept) {
            text.append(kept - count, '0');
        }
        text.append(digits + (count > kept ? count - kept : 0), std::min(count, kept));
    }
}

bool formatShortForm(double value, int decimals, std::string& text) {
    if (decimals > ShortFormDigits) {
        return false;
    }
    const double magnitude = std::fabs(value);
    if (!(magnitude < PowersOfTen[ShortFormDigits - decimals])) {
        return false;
    }
    const double scale = PowersOfTen[decimals];
    const double units = std::nearbyint(magnitude * scale);
    if (units / scale != magnitude) {
        return false;  // the value has more decimals than are kept
    }
    writeUnits(units, value < 0, decimals, text);
    return true;
}

// The common case of a computed value: the rounding decision of the 17-digit
// expansion is its first dropped digit, i.e. whether the value times 10^d
// has a fraction of at least one half. The expansion lies within 5e-16 of
// the value, relatively, and the product within 1.1e-16 more; so when the
// product's fraction is farther than that from one half, rounding the
// product gives the units that rounding the expansion gives. With at most
// 15 digits before the point the first dropped digit is one of the 17.
// False when the fraction is too near one half to tell.
bool formatAwayFromHalf(double value, int decimals, std::string& text) {
    if (decimals > ShortFormDigits) {
        return false;
    }
    const double scaled = std::fabs(value) * PowersOfTen[decimals];
    if (!(scaled < PowersOfTen[ShortFormDigits])) {
        return false;
    }
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-9) {
        return false;
    }
    writeUnits(fraction > 0.5 ? whole + 1 : whole, value < 0, decimals, text);
    return true;
}

}  // namespace

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        throw std::domain_error("formatFixed: the value is not a finite number");
    }
    if (decimals < 0) {
        throw std::invalid_argument("formatFixed: negative number of decimals");
    }
    if (std::string text;
        formatShortForm(value, decimals, text) || formatAwayFromHalf(value, decimals, text)) {
        return text;
    }
    // d.ddddddddddddddddde±x: the 17 significant digits and the exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t exponentAt = scientific.find('e');
    char significant[SignificantDigits];
    std::size_t significantCount = 0;
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            significant[significantCount++] = c;
        }
    }
    int exponent = 0;
    std::from_chars(scientific.data() + exponentAt + 1 + (scientific[exponentAt + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);

    // The expansion as one run of digits: the whole part (at least one
    // digit), then the fraction, with zeros beyond the significant digits.
    // Indexing it in place keeps the common case free of allocations.
    const int wholeDigits = value == 0.0 ? 1 : exponent + 1;
    const std::size_t leadingZeros =
        wholeDigits <= 0 ? static_cast<std::size_t>(1 - wholeDigits) : 0;
    std::size_t wholeLength = wholeDigits <= 0 ? 1 : static_cast<std::size_t>(wholeDigits);
    const auto digitAt = [&](std::size_t k) {
        if (k < leadingZeros) {
            return '0';
        }
        k -= leadingZeros;
        return k < significantCount ? significant[k] : '0';
    };
    const auto kept = static_cast<std::size_t>(decimals);
    std::string digits(wholeLength + kept, '0');
    for (std::size_t k = 0; k < digits.size(); ++k) {
        digits[k] = digitAt(k);
    }
    const bool roundUp = digitAt(digits.size()) >= '5';
    if (roundUp && incrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
        ++wholeLength;
    }
    std::size_t firstNonZero = 0;
    while (firstNonZero + 1 < wholeLength && digits[firstNonZero] == '0') {
        ++firstNonZero;
    }
    wholeLength -= firstNonZero;

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string text;
    text.reserve(wholeLength + kept + 2);
    if (value < 0 && !isZero) {
        text.push_back('-');
    }
    text.append(digits, firstNonZero, wholeLength);
    if (kept > 0) {
        text.push_back('.');
        text.append(digits, firstNonZero + wholeLength, kept);
    }
    return text;
}

std::string formatFixed(double value, int decimals, std::size_t width) {
    return rightAligned(formatFixed(value, decimals), width);
}

void appendNumberField(std::string& line, double value, int decimals, std::size_t width) {
    const std::string text = formatFixed(value, decimals);
    line.append(text.size() < width ? width - text.size() : 1, ' ');
    line.append(text);
}

double printedUnits(double value, int decimals) {
    std::string digits = formatFixed(value, decimals);
    std::erase(digits, '.');
    double units = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), units);
    return units;
}

}  // namespace pelgor

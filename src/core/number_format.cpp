#include "core/number_format.hpp"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>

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

// Digits a double's 17-digit expansion can be trusted to agree with its
// shortest round-trip form: below this many digits up to the kept decimal,
// the two differ by less than half a unit of the last kept decimal.
constexpr std::size_t ShortFormDigits = 15;

// The common case without the cost of a 17-digit conversion: when the
// shortest round-trip form of the value has no more than `decimals` decimals
// and few digits, rounding the 17-digit expansion gives that same form, so it
// only needs padding with zeros. False when the case does not apply.
bool formatShortForm(double value, std::size_t decimals, std::string& text) {
    if (!(std::fabs(value) < 1e15)) {
        return false;
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    if (result.ec != std::errc()) {
        return false;
    }
    const std::string_view digits(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t pointAt = digits.find('.');
    const std::size_t wholeLength = pointAt == std::string_view::npos ? digits.size() : pointAt;
    const std::size_t fractionLength =
        pointAt == std::string_view::npos ? 0 : digits.size() - pointAt - 1;
    if (fractionLength > decimals || wholeLength + decimals > ShortFormDigits) {
        return false;
    }
    const bool isZero = digits.find_first_not_of("0.") == std::string_view::npos;
    text.clear();
    if (value < 0 && !isZero) {
        text.push_back('-');
    }
    text.append(digits);
    if (decimals > 0) {
        if (pointAt == std::string_view::npos) {
            text.push_back('.');
        }
        text.append(decimals - fractionLength, '0');
    }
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
    if (std::string text; formatShortForm(value, static_cast<std::size_t>(decimals), text)) {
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

}  // namespace pelgor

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

}  // namespace

std::string formatFixed(double value, int decimals) {
    if (!std::isfinite(value)) {
        throw std::domain_error("formatFixed: the value is not a finite number");
    }
    if (decimals < 0) {
        throw std::invalid_argument("formatFixed: negative number of decimals");
    }
    // d.ddddddddddddddddde±x: the 17 significant digits and the exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, SignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t exponentAt = scientific.find('e');
    std::string significant;
    significant.reserve(SignificantDigits);
    for (char c : scientific.substr(0, exponentAt)) {
        if (c != '.') {
            significant.push_back(c);
        }
    }
    int exponent = 0;
    std::from_chars(scientific.data() + exponentAt + 1 + (scientific[exponentAt + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);

    // Place the decimal point: `wholeDigits` digits stand before it.
    const int wholeDigits = value == 0.0 ? 1 : exponent + 1;
    std::string whole;
    std::string fraction;
    if (wholeDigits <= 0) {
        whole = "0";
        fraction = std::string(static_cast<std::size_t>(-wholeDigits), '0') + significant;
    } else if (wholeDigits >= SignificantDigits) {
        whole = significant + std::string(static_cast<std::size_t>(wholeDigits - SignificantDigits), '0');
    } else {
        whole = significant.substr(0, static_cast<std::size_t>(wholeDigits));
        fraction = significant.substr(static_cast<std::size_t>(wholeDigits));
    }
    const auto kept = static_cast<std::size_t>(decimals);
    if (fraction.size() <= kept) {
        fraction.resize(kept + 1, '0');
    }
    const bool roundUp = fraction[kept] >= '5';
    fraction.resize(kept);

    std::string digits = whole + fraction;
    if (roundUp && incrementDigits(digits)) {
        digits.insert(digits.begin(), '1');
    }
    std::size_t wholeLength = digits.size() - kept;
    std::size_t firstNonZero = 0;
    while (firstNonZero + 1 < wholeLength && digits[firstNonZero] == '0') {
        ++firstNonZero;
    }
    digits.erase(0, firstNonZero);
    wholeLength -= firstNonZero;

    const bool isZero = digits.find_first_not_of('0') == std::string::npos;
    std::string text;
    if (value < 0 && !isZero) {
        text.push_back('-');
    }
    text.append(digits, 0, wholeLength);
    if (kept > 0) {
        text.push_back('.');
        text.append(digits, wholeLength, kept);
    }
    return text;
}

std::string formatFixed(double value, int decimals, std::size_t width) {
    return rightAligned(formatFixed(value, decimals), width);
}

}  // namespace pelgor

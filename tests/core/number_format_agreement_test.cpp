#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/number_format.hpp"

namespace pelgor {
namespace {

// An independent reference for formatFixed: the 17 significant digits from
// printf, rounded as decimal text, halves away from zero.
std::string referenceFixed(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.16e", std::fabs(value));
    const std::string scientific = buffer;
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = value == 0.0 ? 0 : std::stoi(scientific.substr(e + 1));
    // Place the digits so that index `whole` is the first decimal.
    int whole = exponent + 1;
    if (whole <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - whole), '0');
        whole = 1;
    }
    const std::size_t keep = static_cast<std::size_t>(whole + decimals);
    if (digits.size() <= keep) {
        digits.append(keep + 1 - digits.size(), '0');
    }
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
        std::size_t i = keep;
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++whole;
        } else {
            ++digits[i - 1];
        }
    }
    while (whole > 1 && digits.front() == '0') {
        digits.erase(0, 1);
        --whole;
    }
    std::string text = (value < 0 && digits.find_first_not_of('0') != std::string::npos) ? "-" : "";
    text += digits.substr(0, static_cast<std::size_t>(whole));
    if (decimals > 0) {
        text += "." + digits.substr(static_cast<std::size_t>(whole));
    }
    return text;
}

double parsed(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Values as files hold them (few decimals, read back from text) take a short
// path inside formatFixed; arbitrary doubles and exact halves take the long
// one. Both must give the same text as the reference.
TEST(FormatFixedAgreement, MatchesTheSeventeenDigitReferenceOnManyValues) {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> decimalsOf(0, 6);
    std::uniform_real_distribution<double> exponentOf(-7.0, 16.5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        const int decimals = decimalsOf(random);
        const double sign = (i % 3 == 0) ? -1.0 : 1.0;
        // A value typed with 0 to 4 decimals and read back.
        char typed[64];
        std::snprintf(typed, sizeof typed, "%.*f", i % 5, sign * unit(random) * 1e9);
        // An arbitrary double over many magnitudes, and the same typed with
        // 0 to 6 decimals and read back (small values with leading zeros).
        const double arbitrary = sign * std::pow(10.0, exponentOf(random));
        char rounded[400];
        std::snprintf(rounded, sizeof rounded, "%.*f", i % 7, arbitrary);
        // An exact decimal half at the rounding position, read from text.
        char half[64];
        std::snprintf(half, sizeof half, "%.0f.%0*d5", std::floor(unit(random) * 1e6), decimals,
                      static_cast<int>(unit(random) * std::pow(10.0, decimals)));
        // A computed value a little off a half at the rounding position,
        // by as little as the digits of a double can tell apart.
        const double offset = (i % 2 == 0 ? 1 : -1) * std::pow(10.0, -3 - (i % 11));
        const double nearHalf =
            sign * (std::floor(unit(random) * 1e9) + 0.5 + offset) / std::pow(10.0, decimals);
        for (const double value :
             {parsed(typed), arbitrary, parsed(rounded), sign * parsed(half), nearHalf}) {
            const std::string expected = referenceFixed(value, decimals);
            const std::string actual = formatFixed(value, decimals);
            if (actual != expected) {
                ++mismatches;
                ADD_FAILURE() << "value " << value << " (" << typed << ", " << half << ") decimals "
                              << decimals << ": " << actual << " != " << expected;
            }
        }
    }
}

}  // namespace
}  // namespace pelgor

#pragma once

#include <string_view>

namespace pelgor {

// The texts the window's three tolerance fields start with. Every default of
// the program (the fields, pelgor-cli's options, the tools) comes from these.
inline constexpr std::string_view DefaultAngularFactorText = "20";
inline constexpr std::string_view DefaultAbsoluteToleranceText = "0.10";
inline constexpr std::string_view DefaultRelativeToleranceText = "3000";

// The height misclosure's tolerance f_h доп = factor · S / (100 · √n) metres
// (S the traverse's length in metres, n its legs), as course manuals print it.
inline constexpr double DefaultHeightToleranceFactor = 0.04;

// The tolerances of one computation.
struct Tolerances {
    double angularFactor = 0;        // seconds per square root of the number of angles
    double absolute = 0;             // metres
    double relativeDenominator = 0;  // printed beside the relative misclosure, not checked
    double heightFactor = DefaultHeightToleranceFactor;  // with a height sheet only
};

// The tolerances of the default texts.
Tolerances defaultTolerances();

}  // namespace pelgor

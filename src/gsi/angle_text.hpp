#pragma once

#include <string>

namespace pelgor::gsi {

// An angle rounded to 0.1″ and split, so that 59.96″ carries into the
// minutes instead of showing 60.0″.
struct TenthsAngle {
    long degrees = 0;  // in [0, 360)
    long minutes = 0;
    long tenths = 0;  // tenths of a second

    double seconds() const { return static_cast<double>(tenths) / 10; }
};

TenthsAngle toTenths(double degrees);

// "ddd mm ss.s" with blanks before the degrees, zeros before minutes and
// seconds: 11 characters.
std::string angleText(double degrees);

}  // namespace pelgor::gsi

#include "gsi/angle_text.hpp"

#include <cmath>
#include <cstdio>

namespace pelgor::gsi {

TenthsAngle toTenths(double degrees) {
    constexpr long TenthsPerCircle = 360L * 36000;
    long tenths = std::lround(degrees * 36000) % TenthsPerCircle;
    if (tenths < 0) {
        tenths += TenthsPerCircle;
    }
    return {tenths / 36000, tenths / 600 % 60, tenths % 600};
}

std::string angleText(double degrees) {
    const TenthsAngle angle = toTenths(degrees);
    char text[32];
    std::snprintf(text, sizeof text, "%3ld %02ld %02ld.%ld", angle.degrees, angle.minutes,
                  angle.tenths / 10, angle.tenths % 10);
    return text;
}

}  // namespace pelgor::gsi

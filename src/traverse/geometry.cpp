#include "traverse/geometry.hpp"

#include <cmath>
#include <numbers>

namespace pelgor {

namespace {

constexpr double Pi = std::numbers::pi;  // the double 3.141592653589793

// The fraction of x with the sign of x.
double frac(double x) {
    return x - std::trunc(x);
}

}  // namespace

DegMinSec SplitDegrees(double a) {
    const double minutes = frac(a) * 60;
    return {a - frac(a), minutes - frac(minutes), frac(minutes) * 60};
}

Bearing InverseProblem(double x1, double y1, double x2, double y2) {
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    Bearing result;
    result.distance = std::sqrt(dy * dy + dx * dx);
    // Axis-parallel lines are decided by exact comparisons, without atan.
    if (dy == 0) {
        result.direction = dx < 0 ? 180 : 0;
    } else if (dx == 0) {
        result.direction = dy < 0 ? 270 : 90;
    } else {
        result.direction = std::atan(dy / dx) * 180 / Pi;
        if (dx < 0) {
            result.direction += 180;
        }
        if (dx > 0 && dy < 0) {
            result.direction += 360;
        }
    }
    result.split = SplitDegrees(result.direction);
    return result;
}

double ForwardDirection(double back, double degrees, double minutes, double seconds) {
    if (back > 360) {
        back -= 360;
    }
    double direction = back + degrees + (minutes + seconds / 60) / 60;
    if (direction > 360) {
        direction -= 360;
    }
    return direction;
}

Leg ComputeLeg(double x1, double y1, double back, double degrees, double minutes, double seconds,
               double distance) {
    Leg leg;
    leg.direction = ForwardDirection(back, degrees, minutes, seconds);
    leg.dx = std::cos(leg.direction * Pi / 180) * distance;
    leg.dy = std::sin(leg.direction * Pi / 180) * distance;
    leg.x2 = x1 + leg.dx;
    leg.y2 = y1 + leg.dy;
    leg.split = SplitDegrees(leg.direction);
    return leg;
}

}  // namespace pelgor

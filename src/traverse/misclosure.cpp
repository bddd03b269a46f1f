#include "traverse/misclosure.hpp"

#include <cmath>

namespace pelgor {

double angularMisclosure(double computedDirection, double givenDirection) {
    // fmod is exact, so a difference already in range keeps every bit.
    double f = std::fmod(computedDirection - givenDirection, 360.0);
    if (f > 180) {
        f -= 360;
    } else if (f <= -180) {
        f += 360;
    }
    return f;
}

double angularTolerance(double factor, int angleCount) {
    return factor * std::sqrt(static_cast<double>(angleCount));
}

LinearMisclosure linearMisclosure(PlanePoint start, PlanePoint computedEnd, PlanePoint end,
                                  double length) {
    LinearMisclosure m;
    m.sumDx = computedEnd.x - start.x;
    m.sumDy = computedEnd.y - start.y;
    m.theoreticalDx = end.x - start.x;
    m.theoreticalDy = end.y - start.y;
    m.fx = m.sumDx - m.theoreticalDx;
    m.fy = m.sumDy - m.theoreticalDy;
    m.closing = InverseProblem(computedEnd.x, computedEnd.y, end.x, end.y);
    const double millimetres = m.closing.distance * 1000;
    m.absolute = (millimetres - (millimetres - std::trunc(millimetres))) / 1000;
    if (m.absolute != 0) {
        m.relative = length / m.absolute;
    }
    return m;
}

}  // namespace pelgor

#pragma once

#include <optional>

#include "traverse/geometry.hpp"

namespace pelgor {

// The angular misclosure, computed minus given closing direction, brought
// into (−180°, 180°]: directions on either side of north differ by a small
// angle, not by nearly 360°.
double angularMisclosure(double computedDirection, double givenDirection);

// The angular tolerance in seconds: the factor of Edit24 times the square
// root of the number of angles.
double angularTolerance(double factor, int angleCount);

// The linear misclosure of one walk.
struct LinearMisclosure {
    double sumDx = 0;  // computed end point minus start point
    double sumDy = 0;
    double theoreticalDx = 0;  // catalogue end point minus start point
    double theoreticalDy = 0;
    double fx = 0;
    double fy = 0;
    Bearing closing;      // from the computed to the catalogue end point; its distance is fs
    double absolute = 0;  // fs cut to whole millimetres towards zero
    std::optional<double> relative;  // P / f(abs); nothing when f(abs) is 0
};

struct PlanePoint {
    double x = 0;
    double y = 0;
};

LinearMisclosure linearMisclosure(PlanePoint start, PlanePoint computedEnd, PlanePoint end,
                                  double length);

}  // namespace pelgor

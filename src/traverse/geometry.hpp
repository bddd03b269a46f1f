#pragma once

namespace pelgor {

// An angle in decimal degrees split for the listing. Every part keeps the
// sign of the value; there is no carry, so seconds may print as 60.0.
struct DegMinSec {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

// Distance and direction from one point to another.
struct Bearing {
    double distance = 0;   // metres
    double direction = 0;  // decimal degrees in [0, 360), clockwise from north
    DegMinSec split;
};

// One leg of the traverse walked from its start station.
struct Leg {
    double x2 = 0;  // far end of the leg
    double y2 = 0;
    double dx = 0;  // increments S·cos A and S·sin A
    double dy = 0;
    double direction = 0;  // decimal degrees in (0, 360] for ordinary input
    DegMinSec split;
};

DegMinSec SplitDegrees(double a);

Bearing InverseProblem(double x1, double y1, double x2, double y2);

// The direction that an angle measured at a station gives from the back
// direction there: the back direction and the sum are each brought below
// 360 by one subtraction at most (exactly 360 stays 360). Also the closing
// direction at the end point, which has no leg.
double ForwardDirection(double back, double degrees, double minutes, double seconds);

Leg ComputeLeg(double x1, double y1, double back, double degrees, double minutes, double seconds,
               double distance);

}  // namespace pelgor

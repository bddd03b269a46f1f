#include "heights/leg_difference.hpp"

#include <cmath>
#include <numbers>

namespace pelgor {

double curvatureTerm(double horizontal) {
    if (horizontal <= CurvatureFromLength) {
        return 0;
    }
    return (1 - RefractionCoefficient) * horizontal * horizontal / (2 * EarthRadiusMetres);
}

double verticalAngleDegrees(const HeightObservation& observation) {
    const double angle =
        observation.degrees + (observation.minutes + observation.seconds / 60) / 60;
    if (observation.measure == HeightMeasure::Zenith) {
        return 90 - angle;
    }
    return observation.negative ? -angle : angle;
}

double oneWayDifference(const HeightObservation& observation, double horizontalLength) {
    if (observation.measure == HeightMeasure::Difference) {
        return observation.difference;
    }
    const double nu = verticalAngleDegrees(observation) * std::numbers::pi / 180;
    double rise = 0;
    double horizontal = horizontalLength;
    if (observation.slopeLength) {
        rise = *observation.slopeLength * std::sin(nu);
        horizontal = *observation.slopeLength * std::cos(nu);
    } else {
        rise = horizontalLength * std::tan(nu);
    }
    return rise + observation.instrumentHeight - observation.targetHeight +
           curvatureTerm(horizontal);
}

}  // namespace pelgor

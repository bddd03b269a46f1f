#pragma once

#include "heights/height_sheet.hpp"

namespace pelgor {

// The Earth's curvature and the refraction together raise a target seen at
// horizontal distance d by (1 − k)·d² / (2R): k the refraction coefficient,
// R the Earth's mean radius. Course manuals apply it to legs longer than
// 300 m (below that it stays under 6 mm, and it cancels in the mean of a leg
// measured from both ends).
inline constexpr double RefractionCoefficient = 0.14;
inline constexpr double EarthRadiusMetres = 6371000.0;
inline constexpr double CurvatureFromLength = 300.0;

// The curvature and refraction term for a sight of `horizontal` metres:
// zero up to CurvatureFromLength.
double curvatureTerm(double horizontal);

// The vertical angle of an observation in decimal degrees, above the
// horizon positive (a zenith distance turned into it).
double verticalAngleDegrees(const HeightObservation& observation);

// The one-way height difference from the instrument's point to the
// target's: h = d·tg ν + i − v with d the leg's horizontal length, or
// D·sin ν + i − v with the slope length D measured; plus the curvature term.
// A measured difference is taken as it stands.
double oneWayDifference(const HeightObservation& observation, double horizontalLength);

}  // namespace pelgor

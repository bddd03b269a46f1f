#pragma once

#include <string>

#include "traverse/least_squares.hpp"

namespace pelgor {

// The least-squares adjustment for programs, as UTF-8 JSON with the keys
// m0, m0_test ("pass", "above", "below"), dof, sigma_angle, sigma_distance
// ([A, B]), stations (name, x, y, mx, my, a, b, alpha, dx, dy), angles
// (station, v, r, w) and legs (from, to, v, r, w). Numbers keep every digit
// of their double; metres, arc seconds and degrees as in the adjustment.
std::string adjustmentJson(const LeastSquaresAdjustment& adjustment);

}  // namespace pelgor

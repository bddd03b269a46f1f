#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/json_text.hpp"
#include "heights/height_adjustment_table.hpp"

#include "traverse/least_squares.hpp"

namespace pelgor {

// The least-squares adjustment for programs, as UTF-8 JSON with the keys
// m0, m0_test ("pass", "above", "below"), dof, sigma_angle, sigma_distance
// ([A, B]), stations (name, x, y, mx, my, a, b, alpha, dx, dy), angles
// (station, v, r, w) and legs (from, to, v, r, w). Numbers keep every digit
// of their double; metres, arc seconds and degrees as in the adjustment.
// With the heights adjusted too, the key heights is added after legs (see
// heightAdjustmentJson).
std::string adjustmentJson(const LeastSquaresAdjustment& adjustment,
                           const HeightAdjustmentTable* heights = nullptr);

// The word of an m0 test in the JSON files: pass, above, below or none.
std::string_view m0TestWord(M0Verdict verdict);

// The keys m0 (null without it), m0_test and dof of an adjustment's JSON.
void m0Keys(JsonText& json, std::optional<double> m0, M0Verdict verdict, int degreesOfFreedom);

}  // namespace pelgor

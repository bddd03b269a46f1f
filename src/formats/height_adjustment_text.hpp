#pragma once

#include <string>
#include <vector>

#include "core/json_text.hpp"
#include "heights/height_adjustment_table.hpp"

namespace pelgor {

// The listing's section of the rigorous heights (a traverse's and a
// system's): the legs' a-priori σ, m0 with its test, the points with H, mH
// and dH, the legs' mean differences with their v.
std::vector<std::string> heightAdjustmentLines(const HeightAdjustmentTable& table);

// The key "heights" of the adjustments' JSON: an object with m0, m0_test,
// dof, sigma_100m, points (name, h, mh, dh — null without a classic
// height) and legs (from, to, h, v); metres.
void heightAdjustmentJson(JsonText& json, const HeightAdjustmentTable& table);

}  // namespace pelgor

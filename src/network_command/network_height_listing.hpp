#pragma once

#include <string>
#include <vector>

#include "network_command/network_heights.hpp"

namespace pelgor {

// The system listing's section of the heights: the rigorous adjustment's
// (m0 with its test, H, mH and dH of every point found, the legs' v), then
// the classic nodal method's nodal heights and each sheet's f_h against
// f_h доп.
std::vector<std::string> networkHeightLines(const NetworkHeights& heights,
                                            const std::vector<std::string>& nodal);

}  // namespace pelgor

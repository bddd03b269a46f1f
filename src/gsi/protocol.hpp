#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gsi/limits.hpp"
#include "gsi/traverse_chain.hpp"

namespace pelgor::gsi {

// The import protocol "Pelgor_gsi.txt" (Russian, fixed columns): per setup
// and target the face readings, their means, collimation and index errors;
// per angle its sets and their spread; per leg the distances from both ends
// and their difference; every reading beyond its limit marked, and named
// again at the end. Every line ends with CR LF: one text, which a file of
// 100,000 setups keeps within its memory.
std::string protocolText(std::string_view gsiFileName, const GsiTraverse& traverse,
                         const GsiLimits& limits, const std::vector<LimitExcess>& excesses);

}  // namespace pelgor::gsi

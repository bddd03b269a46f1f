#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gsi/limits.hpp"
#include "gsi/traverse_chain.hpp"

namespace pelgor::gsi {

// What a GSI file gives: the traverse of its setups, the readings beyond
// their limits, the sheet in its normal layout and the protocol (both with
// CR LF).
struct GsiImport {
    GsiTraverse traverse;
    std::vector<LimitExcess> excesses;
    std::string sheet;
    std::string protocol;
};

// Reads, reduces, chains and checks; refuses (GsiRefusal, OrientationChoice,
// RouteChoice) as the steps do, before anything is returned. The text is let
// go as soon as it is read.
GsiImport importGsi(std::string gsiText, std::string_view gsiFileName, const ChainOptions& options,
                    const GsiLimits& limits);

}  // namespace pelgor::gsi

#pragma once

#include <optional>
#include <string>

#include "network/classic_nodal.hpp"
#include "network/rigorous_adjustment.hpp"
#include "network/system_structure.hpp"
#include "network_command/network_heights.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// A system with both of its adjustments, as the files written from it need
// them. The rigorous points' dx and dy hold classic minus rigorous when the
// classic method applies.
struct NetworkComputation {
    TraverseSystem system;
    SystemStructure structure;
    Tolerances tolerances;
    SystemAdjustment rigorous;
    ClassicOutcome classic;
    // With a height sheet beside every sheet: the heights both ways.
    std::optional<NetworkHeights> heights;
    // Why there are no heights although some sheet has a height sheet.
    std::optional<std::string> heightNotice;
};

}  // namespace pelgor

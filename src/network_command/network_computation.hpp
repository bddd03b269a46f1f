#pragma once

#include "network/classic_nodal.hpp"
#include "network/rigorous_adjustment.hpp"
#include "network/system_structure.hpp"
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
};

}  // namespace pelgor

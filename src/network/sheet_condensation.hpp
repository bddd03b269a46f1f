#pragma once

#include <optional>
#include <vector>

#include "network/band_cholesky.hpp"
#include "network/system_model.hpp"

namespace pelgor {

// One sheet's normal equations with its inner stations eliminated: what the
// junctions' system gets from it, and what walks back into the chain.
struct SheetCondensation {
    BandMatrix factor{0, 0};         // Cholesky factor of the inner block N_uu
    std::vector<double> innerShift;  // N_uu⁻¹ n_u
    std::vector<double> gain;        // N_uu⁻¹ N_ub, row after row (inner × boundary)
    std::vector<double> reduced;     // N_bb − N_ub ᵀ N_uu⁻¹ N_ub (boundary × boundary)
    std::vector<double> reducedRhs;  // n_b − N_ub ᵀ N_uu⁻¹ n_u
};

// The normal equations of the sheet's observations linearised at the state,
// condensed onto its junction unknowns in time linear in its stations.
// `position` maps every junction unknown to its place in the sheet's
// boundary (only the sheet's own entries are read). Nothing when the inner
// block is singular.
std::optional<SheetCondensation> condenseSheet(const SystemModel& model, const SystemState& state,
                                               int sheet, const std::vector<int>& position);

// The residual of an observation at the state: computed minus observed, an
// angle brought into (−π, π].
double residualAt(const Linearised& linearised, const SystemObservation& observation);

}  // namespace pelgor

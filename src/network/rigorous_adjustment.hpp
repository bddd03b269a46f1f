#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/system_structure.hpp"
#include "network/traverse_system.hpp"
#include "traverse/least_squares.hpp"
#include "traverse/m0_test.hpp"

namespace pelgor {

struct SystemAngle : AdjustedObservation {
    int sheet = 0;
    std::string station;
};

struct SystemLeg : AdjustedObservation {
    int sheet = 0;
    std::string from;
    std::string to;
};

struct SystemAdjustment {
    AdjustmentWeights weights;
    int degreesOfFreedom = 0;
    std::optional<double> m0;  // none without redundancy
    M0Test m0Test = M0Test::None;
    int iterations = 0;
    std::vector<std::string> nodal;
    // Every new point: the nodal points first, then each sheet's stations in
    // order. dx and dy are left for the classic method's comparison.
    std::vector<AdjustedStation> points;
    std::vector<SystemAngle> angles;  // sheet after sheet, in traverse order
    std::vector<SystemLeg> legs;
    std::optional<std::size_t> weakest;  // the point with the largest M
    BlunderGroup blunder;
};

using SystemAdjustmentOutcome = std::variant<SystemAdjustment, SystemRefusal>;

// The rigorous least-squares adjustment of the whole system: every angle
// and leg an observation with the single traverse's weights, the catalogue
// held fixed, relinearised until no coordinate changes by 1e-7 m. Each
// sheet's inner stations are eliminated onto its junctions, the junctions
// solved as one sparse system, and the chains walked back; the covariances
// come from the inverse of each sheet's band and the junction inverse's
// blocks the sheet shares. Time and memory are linear in the stations.
SystemAdjustmentOutcome adjustSystem(const TraverseSystem& system,
                                     const AdjustmentWeights& weights);

// The same with the system's structure already read by analyseSystem.
SystemAdjustmentOutcome adjustSystem(const TraverseSystem& system, const SystemStructure& structure,
                                     const AdjustmentWeights& weights);

}  // namespace pelgor

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "heights/rigorous_heights.hpp"

namespace pelgor {

// A point's rigorous height as the listings and exports print it.
struct HeightTablePoint {
    std::string name;
    AdjustedHeight adjusted;
    std::optional<double> dh;  // rigorous minus classic, where the classic height is known
};

struct HeightTableLeg {
    std::string from;
    std::string to;
    double measured = 0;  // the leg's mean height difference, metres
    double v = 0;         // adjusted minus measured
};

// The rigorous heights of a traverse or a system, by name.
struct HeightAdjustmentTable {
    double sigmaPer100m = 0;
    int degreesOfFreedom = 0;
    std::optional<double> m0;
    M0Test m0Test = M0Test::None;
    std::vector<HeightTablePoint> points;  // the points whose heights were found
    std::vector<HeightTableLeg> legs;      // traverse after traverse, in order
};

// The table's summary of an adjustment and the legs of every chain, whose
// points (start, stations, end) `chainPoints` names; the points are left to
// the caller, who knows their order.
HeightAdjustmentTable heightTableOf(const HeightNetwork& network, const RigorousHeights& heights,
                                    const std::vector<std::vector<std::string>>& chainPoints);

}  // namespace pelgor

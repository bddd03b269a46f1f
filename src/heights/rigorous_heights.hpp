#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/stop.hpp"
#include "traverse/m0_test.hpp"

namespace pelgor {

// One traverse's legs between two points of a height network: from its
// start to its end (the same point for a closed traverse), its stations
// between them.
struct HeightChain {
    std::size_t start = 0;  // indices into HeightNetwork::names
    std::size_t end = 0;
    std::vector<double> lengths;      // of each leg, horizontal, metres
    std::vector<double> differences;  // each leg's mean height difference, metres
};

// The points where traverses start, end or meet, and the traverses between
// them. A leg of L metres has the a-priori σ sigmaPer100m·√(L / 100 m), so
// its weight is proportional to 1/L.
struct HeightNetwork {
    std::vector<std::string> names;            // of the points, for the messages
    std::vector<std::optional<double>> known;  // each point's known height, or nothing
    std::vector<HeightChain> chains;
    double sigmaPer100m = 0.02;
};

struct AdjustedHeight {
    double height = 0;  // metres
    double sigma = 0;   // a priori, metres (0 for a known height)
};

struct AdjustedChain {
    std::vector<double> residuals;         // v of each leg, metres
    std::vector<AdjustedHeight> stations;  // the stations between its ends, in order
    double misclosure = 0;                 // Σh − (H_end − H_start) at the adjusted ends
};

struct RigorousHeights {
    int degreesOfFreedom = 0;  // traverses minus unknown end points
    std::optional<double> m0;  // sqrt([pvv] / f); none without redundancy
    M0Test m0Test = M0Test::None;
    std::vector<AdjustedHeight> points;  // of HeightNetwork::names, the known ones as given
    std::vector<AdjustedChain> chains;
};

// The least-squares adjustment of the heights, one dimension: the known
// heights held fixed, every leg's mean difference an observation. Each
// traverse's stations are eliminated onto its ends (the traverse then acts
// as one leg of its whole length), the end points solved together, and the
// misclosure left at each traverse's adjusted ends spread over its legs in
// proportion to their lengths, which is the least-squares solution along
// it. Refused when a point is tied to no known height, a leg has no
// length, or the σ is not positive.
OrStop<RigorousHeights> adjustHeights(const HeightNetwork& network);

}  // namespace pelgor

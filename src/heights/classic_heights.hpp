#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/stop.hpp"
#include "heights/leg_observations.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// Forward and backward differences of a leg may disagree by 0.04 m per 100 m
// of the leg, as course manuals allow for trigonometric heights.
inline constexpr double LegDiscrepancyPer100m = 0.04;

// A height traverse as the classic computation takes it.
struct HeightTraverseInput {
    std::vector<double> lengths;  // of each leg, horizontal, metres
    std::vector<LegObservations> legs;
    // A catalogue's 0.000 is no height: those points come as nothing.
    std::optional<double> startHeight;
    std::optional<double> endHeight;
    double toleranceCoefficient = DefaultHeightToleranceFactor;  // traverse/tolerances.hpp
    int decimals = 3;  // every figure is rounded to these decimals, halves away from zero
};

// How the heights are tied to the known ones.
enum class HeightTie {
    Checked,    // both ends known: the misclosure is checked and distributed
    FromStart,  // carried from the start without a check
    FromEnd,    // carried back from the end without a check
};

// A figure in units of the last of `decimals` decimals, in metres.
double unitsToMetres(std::int64_t units, int decimals);

// Every figure of one leg, in units of the last decimal.
struct LegHeight {
    double length = 0;
    std::optional<std::int64_t> forward;
    std::optional<std::int64_t> backward;
    std::int64_t mean = 0;  // (forward − backward) / 2, or the one direction measured
    // forward + backward against the limit, both directions only.
    std::optional<std::int64_t> discrepancy;
    std::int64_t discrepancyLimit = 0;
    bool discrepancyTooLarge = false;
    std::int64_t correction = 0;
    std::int64_t corrected = 0;
};

// The classic computation's result; every figure in units of the last
// decimal, so that the printed sums add up exactly.
struct ClassicHeights {
    int decimals = 3;
    HeightTie tie = HeightTie::Checked;
    std::vector<LegHeight> legs;
    std::vector<std::int64_t> heights;  // of every point, the known ones included
    double totalLength = 0;             // S
    std::int64_t sumOfMeans = 0;
    std::int64_t given = 0;       // H_end − H_start (checked only)
    std::int64_t misclosure = 0;  // f_h (checked only)
    std::int64_t tolerance = 0;   // f_h доп (checked only)
    bool outOfTolerance = false;
    bool anyDiscrepancyTooLarge = false;

    // A figure of this result in metres.
    double metres(std::int64_t units) const;
};

// Each leg's one-way differences, their mean and their check, in units of
// the last decimal (the heights of the ends are not needed). Refused with
// differences beyond any survey's.
OrStop<std::vector<LegHeight>> legHeightsOf(const HeightTraverseInput& input);

// h per leg, averaged; the misclosure against its tolerance where both ends
// have known heights, spread over the legs in proportion to their lengths
// (rounded so that the corrections add up to −f_h exactly); the heights.
// Refused when neither end has a known height, or with heights beyond any
// survey's.
OrStop<ClassicHeights> classicHeights(const HeightTraverseInput& input);

}  // namespace pelgor

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "heights/height_adjustment_table.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor {

// The listing file of the least-squares adjustment.
inline constexpr std::string_view AdjustmentListingFile = "Pelgor_mnk.txt";

// Parts of the listing that the printed accuracy page states too:
// the standard deviations used,
std::vector<std::string> adjustmentWeightLines(const AdjustmentWeights& weights);
// m0 with its test and what it says,
std::vector<std::string> m0Lines(const LeastSquaresAdjustment& adjustment);
// (the same for any adjustment: without m0, `withoutRedundancy` says why)
std::vector<std::string> m0Lines(std::optional<double> m0, int degreesOfFreedom, M0Verdict verdict,
                                 std::string_view withoutRedundancy);
// the weakest station and the blunder finding,
std::vector<std::string> adjustmentFindingLines(const LeastSquaresAdjustment& adjustment);
// and that the figures are a priori.
std::vector<std::string> aPrioriLines(const LeastSquaresAdjustment& adjustment);

// An observation's v, r and w in the listing's columns (v with `vDecimals`),
// as the traverse's and the system's listings print them.
void appendResidualFields(std::string& line, const AdjustedObservation& o, int vDecimals);

// The listing of the adjustment (UTF-8, fixed columns, lines ended by CR LF):
// the weights, m0 with its test, the stations with their a-priori accuracy
// and the difference from the compass rule, the observations with v, r and
// w, the weakest station and the blunder finding.
// With the heights adjusted too, their section follows at the end.
std::string adjustmentListing(const Traverse& traverse, const LeastSquaresAdjustment& adjustment,
                              const HeightAdjustmentTable* heights = nullptr);

}  // namespace pelgor

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "heights/classic_heights.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

// What the listing of the classic height computation shows.
struct HeightListingInput {
    std::string_view sheetFile;
    std::string_view heightSheetFile;
    std::vector<std::string> points;  // the start point, the stations, the end point
    const ClassicHeights* heights = nullptr;
    UncheckedHeights unchecked = UncheckedHeights::NoEndHeight;  // for a tie other than Checked
    double toleranceCoefficient = DefaultHeightToleranceFactor;
};

// "Ведомость вычисления высот": a row per point with its height and a row per
// leg with h forward, back, their difference against its limit, the mean,
// the correction and the corrected h; the sums, f_h against f_h доп, and the
// warnings. UTF-8, lines ended by CR LF.
std::string heightListingText(const HeightListingInput& input);

// The lines under the table: H_end − H_start, f_h against f_h доп and the
// warnings, or why the heights are carried without a check.
std::vector<std::string> heightSummaryLines(const HeightListingInput& input);

// The warning of a height misclosure out of tolerance, in the listing and
// in a message.
inline constexpr std::string_view HeightsOutOfToleranceWarning = "Превышения не в допуске !!!";
// The warning of a leg whose forward and backward differences disagree
// beyond LegDiscrepancyPer100m.
inline constexpr std::string_view LegDiscrepancyWarning =
    "Превышения прямо и обратно расходятся больше допуска 0.04 м на 100 м линии";

}  // namespace pelgor

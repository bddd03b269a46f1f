#pragma once

#include <string>
#include <vector>

#include "formats/computation_sheet.hpp"
#include "formats/height_listing.hpp"

namespace pelgor {

// What the printed sheet's height page shows: the classic computation as
// the listing "Thlst_h.txt" has it, or why there are no heights.
struct HeightSheetPage {
    std::vector<std::string> title;  // the page's head: the files it comes from
    // A row per point (name and H) and a row per leg (length, h forward,
    // back, mean, correction, corrected h, a note), then the sums; every
    // figure as the listing prints it, so the columns add up as printed.
    TextTable table;
    std::vector<std::string> summary;  // f_h against f_h доп, or why not checked
};

HeightSheetPage heightSheetPage(const HeightListingInput& input);

// The page of a folder whose height sheet could not give heights: the reason.
HeightSheetPage heightSheetRefusalPage(const std::string& reason);

}  // namespace pelgor

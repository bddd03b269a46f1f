#pragma once

#include <string>
#include <string_view>

#include "core/stop.hpp"
#include "heights/height_sheet.hpp"

namespace pelgor {

// The height sheet that pairs with a measurement sheet: its name with "_h"
// before the extension ("Thdat.txt" gives "Thdat_h.txt", "hod2.txt"
// "hod2_h.txt").
std::string heightSheetName(std::string_view sheetName);

// The listing of the classic height computation beside the listing
// "Thlst.txt".
inline constexpr std::string_view HeightListingFile = "Thlst_h.txt";

// Reads a height sheet as typed or in its normal layout: one observation a
// line, "FROM TO накл D M S i v [D наклонное]", "FROM TO зен D M S i v
// [D наклонное]" or "FROM TO прев h"; blanks separate, empty lines are
// skipped, a decimal comma is read as a point. Every value is taken as the
// normal layout holds it (degrees and minutes whole, seconds to 0.1, metres
// to the millimetre). The first line that is no such observation, and a
// file that is not UTF-8, are refused naming the file and the line.
OrStop<HeightSheet> readHeightSheet(std::string bytes, std::string_view fileName);

// The normal layout: the two names right-aligned in 8 bytes, the kind
// word, then the numbers in fixed columns; lines end with CR LF.
std::string heightSheetNormalText(const HeightSheet& sheet);

}  // namespace pelgor

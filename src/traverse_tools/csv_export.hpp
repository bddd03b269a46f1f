#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

inline constexpr std::string_view CsvFile = "Pelgor.csv";

// The stations (and, when asked, the four control points first) as
// semicolon-separated UTF-8 text with a header line and a point as decimal
// separator, each line ended by CR LF.
std::string traverseCsv(const TraversePoints& points, bool withControlPoints);

// Writes traverseCsv to "Pelgor.csv" in `folder` and gives its path.
std::filesystem::path writeTraverseCsv(const std::filesystem::path& folder,
                                       const TraversePoints& points, bool withControlPoints);

}  // namespace pelgor

#pragma once

#include <string>
#include <string_view>

#include "traverse/least_squares.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

inline constexpr std::string_view CsvFile = "Pelgor.csv";

// A name as a CSV field: quoted when it holds the separator or a quote
// (its quotes doubled), with an apostrophe in front when a spreadsheet would
// take it for a formula, so that opening the file runs nothing.
std::string csvField(std::string_view name);

// The stations (and, when asked, the four control points first) as
// semicolon-separated UTF-8 text with a header line and a point as decimal
// separator, each line ended by CR LF. With the adjustment of the traverse,
// the stations have its coordinates and the columns mX, mY, a, b and the
// direction of a (degrees clockwise from north) follow; the control points,
// held fixed, leave them empty.
std::string traverseCsv(const TraversePoints& points, bool withControlPoints,
                        const LeastSquaresAdjustment* adjustment = nullptr);

}  // namespace pelgor

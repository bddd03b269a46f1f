#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/dxf_format.hpp"
#include "traverse/least_squares.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

// What an exchange file shows of a computed traverse: its points with the
// stations' coordinates of the chosen adjustment and, for the least-squares
// one, its accuracies and ellipses.
struct ExportData {
    TraversePoints points;
    bool withControlPoints = false;  // the control points in the CSV too
    std::optional<LeastSquaresAdjustment> adjustment;
    std::optional<DxfEllipses> ellipses;
    // The new points carry the heights of the folder's height sheet: the
    // DXF then puts every point at its H.
    bool withHeights = false;
};

// An exchange file: the command-line option that asks for it, its name in
// the working folder, and its bytes from the data.
struct ExportFormat {
    std::string_view option;
    std::string_view file;
    std::string (*render)(const ExportData& data);
};

// Every exchange file the program writes, in the order they are written.
std::span<const ExportFormat> exportFormats();

}  // namespace pelgor

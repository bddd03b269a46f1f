#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "traverse/least_squares.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

inline constexpr std::string_view DxfFile = "Pelgor.dxf";

// The layers of the drawing.
inline constexpr std::string_view DxfControlLayer = "PELGOR_CONTROL";
inline constexpr std::string_view DxfStationLayer = "PELGOR_STATIONS";
inline constexpr std::string_view DxfNameLayer = "PELGOR_NAMES";
inline constexpr std::string_view DxfTraverseLayer = "PELGOR_TRAVERSE";
inline constexpr std::string_view DxfOrientationLayer = "PELGOR_ORIENTATION";
inline constexpr std::string_view DxfNodeLayer = "PELGOR_NODES";

// The stations' error ellipses, magnified by a round factor, for a layer of
// their own.
struct DxfEllipses {
    double factor = 1;
    std::vector<AdjustedStation> stations;
};

// R12 has no ellipse entity: each ellipse is an insert of one block, a
// closed polyline of this many vertices around the unit circle, scaled by
// the semi-axes; the first vertex is at the end of the semi-major axis.
inline constexpr int DxfEllipseVertices = 72;

// The ellipses' layer, which names the factor: "PELGOR_ELLIPSES_X200",
// "PELGOR_ELLIPSES_X0_5".
std::string dxfEllipseLayer(double factor);

// What a drawing holds: labelled points on their layers, orientation lines,
// traverses as polylines and, when given, error ellipses with a note of
// their factor.
struct DxfDrawing {
    std::vector<std::pair<ControlPoint, std::string_view>> points;
    std::vector<std::pair<ControlPoint, ControlPoint>> orientationLines;
    std::vector<std::vector<ControlPoint>> traverses;
    bool withNodes = false;    // the table has the nodal points' layer
    bool withHeights = false;  // the points stand at their heights (z = H), else at 0
    const DxfEllipses* ellipses = nullptr;
    ControlPoint ellipseNoteAt;
};

// The drawing as R12 text (the drawing's x the easting, y the northing);
// `fileName` names it in errors. Throws IoError when it cannot be formed.
std::string dxfDrawingText(const DxfDrawing& drawing, std::string_view fileName);

// The drawing "Pelgor.dxf" (R12): the four control points and the stations
// as points with name labels, the traverse from the start point to the end
// point as a polyline and the two orientation lines. The drawing's x is the
// easting Y and its y the northing X, so CAD shows the traverse north up.
// With `ellipses`, they go onto their layer with a text that states the
// factor. With `withHeights` each point stands at its H. Throws IoError when
// the drawing cannot be made whole.
std::string traverseDxf(const TraversePoints& points, const DxfEllipses* ellipses = nullptr,
                        bool withHeights = false);

// A real number as dxflib writes it in R12: "%.16f", exactly rounded, with
// the trailing zeros cut and one decimal kept ("2.0", "5040499.7599053299").
std::string dxfRealText(double value);

// A name for DXF text: characters outside ASCII as \U+XXXX escapes, which
// R12 readers decode whatever their code page.
std::string dxfText(std::string_view utf8);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

inline constexpr std::string_view DxfFile = "Pelgor.dxf";

// The layers of the drawing.
inline constexpr std::string_view DxfControlLayer = "PELGOR_CONTROL";
inline constexpr std::string_view DxfStationLayer = "PELGOR_STATIONS";
inline constexpr std::string_view DxfNameLayer = "PELGOR_NAMES";
inline constexpr std::string_view DxfTraverseLayer = "PELGOR_TRAVERSE";
inline constexpr std::string_view DxfOrientationLayer = "PELGOR_ORIENTATION";

// Writes "Pelgor.dxf" (R12) in `folder` and gives its path: the four control
// points and the stations as points with name labels, the traverse from the
// start point to the end point as a polyline and the two orientation lines.
// The drawing's x is the easting Y and its y the northing X, so CAD shows
// the traverse north up. Throws IoError when the file cannot be written.
std::filesystem::path writeTraverseDxf(const std::filesystem::path& folder,
                                       const TraversePoints& points);

// A name for DXF text: characters outside ASCII as \U+XXXX escapes, which
// R12 readers decode whatever their code page.
std::string dxfText(std::string_view utf8);

}  // namespace pelgor

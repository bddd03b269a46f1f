#pragma once

#include <string>
#include <string_view>

#include "network_command/network_computation.hpp"

namespace pelgor {

inline constexpr std::string_view NetworkDxfFile = "Pelgor_net.dxf";

// "Pelgor_net.dxf" in the layers of the adjusted traverse export: the
// catalogue points the system uses, the nodal points on their own layer
// PELGOR_NODES, the stations, each sheet as a polyline with its orientation
// lines to points with coordinates, and every new point's error ellipse
// (rigorous) magnified by a round factor.
std::string networkDxf(const NetworkComputation& computation);

}  // namespace pelgor

#pragma once

#include <string>
#include <string_view>

#include "network_command/network_computation.hpp"

namespace pelgor {

inline constexpr std::string_view NetworkPointsFile = "Pelgor_net.txt";
inline constexpr std::string_view NetworkCsvFile = "Pelgor_net.csv";

// "Pelgor_net.txt": a count line and a point line (H 0.000) for every new
// point, nodal points first, then each sheet's stations in order; the
// rigorous coordinates, or the classic ones when asked and the method applies.
std::string networkPointsText(const NetworkComputation& computation, bool classic);

// "Pelgor_net.csv" in the columns of the adjusted traverse export: the
// catalogue points the system uses ("исходный"), the nodal points ("узловой")
// and the stations ("пункт хода") with their rigorous sigmas and ellipses.
std::string networkCsv(const NetworkComputation& computation);

// The JSON of the system's adjustments (keys m0, m0_test, dof, sigma_angle,
// sigma_distance, nodes, points, classic when it applies, angles, legs).
std::string networkJson(const NetworkComputation& computation);

}  // namespace pelgor

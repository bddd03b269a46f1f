#pragma once

#include "network_command/network_computation.hpp"
#include "traverse_tools/sketch_model.hpp"

namespace pelgor {

// A computed system drawn on a page of `width` by `height` units: the
// catalogue points it uses (triangles), its nodal points, every sheet's
// chain of stations (each leg knows its sheet), dashed orientation lines to
// points with coordinates and short rays towards the direction-only
// targets, the rigorous adjustment's error ellipses magnified by a round
// factor, the weakest point and the blunder group marked, and the legend.
TraverseSketch networkSketch(const NetworkComputation& computation, double width, double height);

}  // namespace pelgor

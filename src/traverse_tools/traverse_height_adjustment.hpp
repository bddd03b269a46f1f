#pragma once

#include "core/stop.hpp"
#include "heights/classic_heights.hpp"
#include "heights/height_adjustment_table.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The least-squares heights of a traverse from the legs' mean differences
// of its classic computation, its control points' catalogue heights held
// fixed (0.000 counts as unknown; an open end has none): the points whose
// heights are found in traverse order (the start or the end when it has
// no height, and the stations), with the classic heights' difference.
OrStop<HeightAdjustmentTable> rigorousHeightsOfTraverse(const Traverse& traverse,
                                                        const ClassicHeights& classic,
                                                        double sigmaPer100m);

}  // namespace pelgor

#pragma once

#include <vector>

#include "compute/misclosure.hpp"
#include "traverse_tools/traverse_record.hpp"

namespace pelgor {

// The points of a traverse in order: the start point (index 0), the k
// stations, the end point (index k + 1).
std::vector<std::string> traversePointNames(const TraverseRecord& record);

// A walk from the start point with the measured angles, each increased by
// `correction` decimal degrees, as the computation walks its stages 1 and 2.
struct ForwardWalk {
    std::vector<PlanePoint> points;     // k + 2, the first the start point
    std::vector<double> legDirections;  // k + 1, leg i runs from point i to i + 1
    double closingDirection = 0;        // at the end point, towards its orientation point
    double length = 0;                  // metres
};
ForwardWalk walkFromStart(const TraverseRecord& record, double correction);

// The same traverse walked backwards from the end point, oriented by the
// direction to the end orientation point: k + 2 points, the last the end point.
std::vector<PlanePoint> walkFromEnd(const TraverseRecord& record);

}  // namespace pelgor

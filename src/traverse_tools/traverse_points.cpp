#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

TraversePoints traversePoints(const ComputedTraverse& computed) {
    const Traverse& traverse = computed.traverse;
    TraversePoints points{traverse.startOrientation, traverse.start,
                          adjustedStations(traverse, computed.adjustment.walk), traverse.end,
                          traverse.endOrientation};
    for (std::size_t i = 0; i < points.stations.size(); ++i) {
        points.stations[i].name = traverse.stations[i].name;
    }
    return points;
}

}  // namespace pelgor

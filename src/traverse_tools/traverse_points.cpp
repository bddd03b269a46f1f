/*
 * Collects the points of a computed traverse into one object and offers them as known points, new
 * points or the whole line. controlPoints and newPoints return pointers into the object, which
 * must therefore outlive them, while traverseLine returns copies.
 */
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

TraversePoints traversePoints(const ComputedTraverse& computed) {
    const Traverse& traverse = computed.traverse;
    TraversePoints points{traverse.startOrientation,
                          traverse.start,
                          adjustedStations(traverse, computed.adjustment.walk),
                          traverse.end,
                          traverse.endOrientation,
                          traverse.kind};
    // Names are matched by index, so adjustedStations must keep the traverse's station order.
    for (std::size_t i = 0; i < points.stations.size(); ++i) {
        points.stations[i].name = traverse.stations[i].name;
    }
    // An open end has no catalogue position: it takes the coordinates the walk arrived at, with
    // height 0.
    if (traverse.kind.openEnd) {
        const PlanePoint& end = computed.adjustment.walk.end;
        points.end = {traverse.end.name, end.x, end.y, 0};
    }
    return points;
}

std::vector<const ControlPoint*> TraversePoints::controlPoints() const {
    std::vector<const ControlPoint*> known =
        knownOf(kind, startOrientation, start, end, endOrientation);
    // Erasing by address drops `end` and keeps `start`, although both describe the same point.
    if (kind.closed()) {
        std::erase(known, &end);  // the start point once more
    }
    return known;
}

std::vector<const ControlPoint*> TraversePoints::newPoints() const {
    std::vector<const ControlPoint*> fresh;
    fresh.reserve(stations.size() + 1);
    for (const ControlPoint& station : stations) {
        fresh.push_back(&station);
    }
    if (!kind.endKnown()) {
        fresh.push_back(&end);
    }
    return fresh;
}

std::vector<ControlPoint> TraversePoints::traverseLine() const {
    std::vector<ControlPoint> line{start};
    line.insert(line.end(), stations.begin(), stations.end());
    line.push_back(end);
    return line;
}

}  // namespace pelgor

#include "traverse/traverse_walk.hpp"

#include <algorithm>

namespace pelgor {

Walk walkTraverse(const Traverse& traverse, const WalkCorrections& corrections) {
    Walk walk;
    walk.startBearing = InverseProblem(traverse.startOrientation.x, traverse.startOrientation.y,
                                       traverse.start.x, traverse.start.y);
    const std::size_t legCount = traverse.stations.size() + 1;
    walk.legs.reserve(legCount);
    PlanePoint at{traverse.start.x, traverse.start.y};
    double back = walk.startBearing.direction + 180 + corrections.angle;
    for (std::size_t i = 0; i < legCount; ++i) {
        const MeasuredAngle& angle = traverse.angleAt(i);
        const double distance = traverse.distanceOf(i);
        const Leg leg =
            ComputeLeg(at.x + corrections.kx * distance, at.y + corrections.ky * distance, back,
                       angle.degrees, angle.minutes, angle.seconds, distance);
        walk.legs.push_back({at, distance, leg});
        walk.length += distance;
        at = {leg.x2, leg.y2};
        back = leg.direction + 180 + corrections.angle;
    }
    walk.end = at;
    const MeasuredAngle& last = traverse.endAngle;
    walk.closingDirection = ForwardDirection(back, last.degrees, last.minutes, last.seconds);
    return walk;
}

Traverse reversed(const Traverse& traverse) {
    const auto complement = [](const MeasuredAngle& angle) {
        return MeasuredAngle{360 - angle.degrees, -angle.minutes, -angle.seconds};
    };
    Traverse back;
    back.startOrientation = traverse.endOrientation;
    back.start = traverse.end;
    back.startAngle = complement(traverse.endAngle);
    back.end = traverse.start;
    back.endAngle = complement(traverse.startAngle);
    back.endOrientation = traverse.startOrientation;
    const std::size_t k = traverse.stations.size();
    back.firstDistance = traverse.distanceOf(k);
    back.stations.reserve(k);
    for (std::size_t i = k; i > 0; --i) {
        TraverseStation station = traverse.stations[i - 1];
        station.angle = complement(station.angle);
        station.distance = traverse.distanceOf(i - 1);
        back.stations.push_back(std::move(station));
    }
    return back;
}

}  // namespace pelgor

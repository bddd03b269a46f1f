#include "traverse/traverse.hpp"

#include <utility>

namespace pelgor {

double decimalDegrees(const MeasuredAngle& angle) {
    return angle.degrees + (angle.minutes + angle.seconds / 60) / 60;
}

MeasuredAngle complementTo360(const MeasuredAngle& angle) {
    return {360 - angle.degrees, -angle.minutes, -angle.seconds};
}

int Traverse::angleCount() const {
    return static_cast<int>(stations.size()) + 2;
}

int Traverse::checkedAngleCount() const {
    return kind.closed() ? angleCount() - 1 : angleCount();
}

MeasuredAngle Traverse::measuredAngleAt(std::size_t point) const {
    return side == AngleSide::Right ? complementTo360(angleAt(point)) : angleAt(point);
}

bool Traverse::hasAngleAt(std::size_t point) const {
    if (point == 0) {
        return kind.startOriented();
    }
    return point <= stations.size() || kind.endHasAngle();
}

const MeasuredAngle& Traverse::angleAt(std::size_t point) const {
    if (point == 0) {
        return startAngle;
    }
    return point > stations.size() ? endAngle : stations[point - 1].angle;
}

MeasuredAngle& Traverse::angleAt(std::size_t point) {
    return const_cast<MeasuredAngle&>(std::as_const(*this).angleAt(point));
}

double Traverse::distanceOf(std::size_t leg) const {
    return leg == 0 ? firstDistance : stations[leg - 1].distance;
}

double& Traverse::distanceOf(std::size_t leg) {
    return leg == 0 ? firstDistance : stations[leg - 1].distance;
}

std::vector<std::string> Traverse::pointNames() const {
    std::vector<std::string> names{start.name};
    for (const auto& station : stations) {
        names.push_back(station.name);
    }
    names.push_back(end.name);
    return names;
}

std::vector<ControlPoint*> Traverse::knownPoints() {
    return knownOf(kind, startOrientation, start, end, endOrientation);
}

std::vector<const ControlPoint*> Traverse::knownPoints() const {
    return knownOf(kind, startOrientation, start, end, endOrientation);
}

}  // namespace pelgor

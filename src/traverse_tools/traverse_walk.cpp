/*
 * Walks a recorded traverse from either end using the measured angles and distances. Both
 * directions share the same lists: for k stations there are k + 2 angles, one at each point, and k
 * + 1 distances, where distance i joins points i and i + 1. Going forward the angle is applied to
 * the back direction to get the next leg; going backwards it is taken off the forward direction.
 */
#include "traverse_tools/traverse_walk.hpp"

#include <cmath>
#include <numbers>

#include "compute/geometry.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

double decimalDegrees(const MeasuredAngle& angle) {
    return angle.degrees + (angle.minutes + angle.seconds / 60) / 60;
}

// fmod keeps the sign of its argument, so a negative remainder needs a full turn added: -30
// becomes 330, while 725 becomes 5.
double normalized(double direction) {
    const double d = std::fmod(direction, 360);
    return d < 0 ? d + 360 : d;
}

// The angles at the traverse points and the leg lengths, in traverse order.
std::vector<MeasuredAngle> anglesOf(const Sheet& sheet) {
    std::vector<MeasuredAngle> angles{sheet.startAngle};
    for (const auto& station : sheet.stations) {
        angles.push_back(station.angle);
    }
    angles.push_back(sheet.endAngle);
    return angles;
}

// A station's distance is that of the leg leaving it, so the start point's leg comes first and the
// end point has none.
std::vector<double> distancesOf(const Sheet& sheet) {
    std::vector<double> distances{sheet.firstDistance};
    for (const auto& station : sheet.stations) {
        distances.push_back(station.distance);
    }
    return distances;
}

}  // namespace

std::vector<std::string> traversePointNames(const TraverseRecord& record) {
    std::vector<std::string> names{record.sheet.start};
    for (const auto& station : record.sheet.stations) {
        names.emplace_back(trimmed(station.name));
    }
    names.push_back(record.sheet.end);
    return names;
}

ForwardWalk walkFromStart(const TraverseRecord& record, double correction) {
    const auto angles = anglesOf(record.sheet);
    const auto distances = distancesOf(record.sheet);
    ForwardWalk walk;
    walk.points.push_back({record.start.x, record.start.y});
    // The direction runs from the orientation point to the start, and adding 180 turns it to look
    // back: 40 gives 220. The correction is added to the back direction, which has the same effect
    // as increasing the angle measured there.
    double back = InverseProblem(record.startOrientation.x, record.startOrientation.y,
                                 record.start.x, record.start.y)
                      .direction +
                  180 + correction;
    for (std::size_t i = 0; i < distances.size(); ++i) {
        const PlanePoint from = walk.points.back();
        const Leg leg = ComputeLeg(from.x, from.y, back, angles[i].degrees, angles[i].minutes,
                                   angles[i].seconds, distances[i]);
        walk.points.push_back({leg.x2, leg.y2});
        walk.legDirections.push_back(leg.direction);
        walk.length += distances[i];
        // Each new back direction receives the correction once more, so the end angle, used only
        // for closingDirection, is corrected as well.
        back = leg.direction + 180 + correction;
    }
    const MeasuredAngle& last = angles.back();
    walk.closingDirection = ForwardDirection(back, last.degrees, last.minutes, last.seconds);
    return walk;
}

std::vector<PlanePoint> walkFromEnd(const TraverseRecord& record) {
    const auto angles = anglesOf(record.sheet);
    const auto distances = distancesOf(record.sheet);
    std::vector<PlanePoint> points(angles.size());
    points.back() = {record.end.x, record.end.y};
    // The angle at a point turns clockwise from the back direction to the
    // forward one, so going backwards it is subtracted from the forward one.
    double forward =
        InverseProblem(record.end.x, record.end.y, record.endOrientation.x, record.endOrientation.y)
            .direction;
    // Point i yields point i - 1, so the start angle is never used and the loop stops before index
    // 0. With a forward direction of 10 and an angle of 100, the back direction is -90, normalized
    // to 270: the previous point lies due west, and its own forward direction is 90.
    for (std::size_t i = points.size() - 1; i > 0; --i) {
        const double back = normalized(forward - decimalDegrees(angles[i]));
        const double radians = back * std::numbers::pi / 180;
        // x is the northing, so it takes the cosine and the easting y the sine.
        points[i - 1] = {points[i].x + distances[i - 1] * std::cos(radians),
                         points[i].y + distances[i - 1] * std::sin(radians)};
        forward = normalized(back + 180);
    }
    return points;
}

}  // namespace pelgor

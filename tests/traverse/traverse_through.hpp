#pragma once

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "traverse/geometry.hpp"
#include "traverse/misclosure.hpp"
#include "traverse/traverse.hpp"

namespace pelgor::testing {

// The traverse whose observations are exact for the given points: the
// start orientation point, the start point, the stations, the end point
// and the end orientation point, in this order. Stations are named S1, S2, …
inline Traverse traverseThrough(const std::vector<PlanePoint>& points) {
    const auto direction = [&](std::size_t from, std::size_t to) {
        return InverseProblem(points[from].x, points[from].y, points[to].x, points[to].y);
    };
    const auto angleAt = [&](std::size_t i) {
        double angle = direction(i, i + 1).direction - direction(i, i - 1).direction;
        angle = angle < 0 ? angle + 360 : angle;
        return MeasuredAngle{angle, 0, 0};
    };
    const std::size_t last = points.size() - 1;
    Traverse t;
    t.startOrientation = {"O", points[0].x, points[0].y, 0};
    t.start = {"A", points[1].x, points[1].y, 0};
    t.startAngle = angleAt(1);
    t.firstDistance = direction(1, 2).distance;
    for (std::size_t i = 2; i + 1 < last; ++i) {
        // Appended, not joined with operator+, which GCC 12 at -O3 takes
        // for an overlapping copy (a false -Wrestrict).
        std::string name("S");
        name.append(std::to_string(i - 1));
        t.stations.push_back(
            {rightAligned(name, 8), name, angleAt(i), direction(i, i + 1).distance});
    }
    t.end = {"E", points[last - 1].x, points[last - 1].y, 0};
    t.endAngle = angleAt(last - 1);
    t.endOrientation = {"F", points[last].x, points[last].y, 0};
    return t;
}

// A bent traverse of `stations` stations with legs of 120 to 280 m heading
// between 55° and 125°, except leg OddLeg, which heads 350°: no other leg
// shares its direction.
inline constexpr int OddLeg = 7;

inline std::vector<PlanePoint> bentTraversePoints(int stations) {
    std::vector<PlanePoint> points = {{-150, -40}, {0, 0}};
    for (int i = 0; i <= stations; ++i) {
        const double length = 120 + std::fmod(i * 73.0, 160.0);
        const double direction = i == OddLeg ? 350 : 90 + 35 * std::sin(i * 1.3);
        const double radians = direction * std::numbers::pi / 180;
        points.push_back({points.back().x + length * std::cos(radians),
                          points.back().y + length * std::sin(radians)});
    }
    points.push_back({points.back().x + 200, points.back().y + 250});
    return points;
}

}  // namespace pelgor::testing

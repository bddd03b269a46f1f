#include "traverse_tools/blunder_location.hpp"

#include <algorithm>
#include <cmath>

namespace pelgor {

namespace {

// How far apart two directions are when a line may run either way: 0 to 90°.
double axisDifference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 180);
    return std::min(d, 180 - d);
}

double directionDifference(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 360);
    return std::min(d, 360 - d);
}

// The traverse points a walk reached: the start point, the stations, the end point.
std::vector<PlanePoint> pointsOf(const Walk& walk) {
    std::vector<PlanePoint> points;
    points.reserve(walk.legs.size() + 1);
    for (const WalkedLeg& leg : walk.legs) {
        points.push_back(leg.from);
    }
    points.push_back(walk.end);
    return points;
}

AngleBlunder angleBlunder(const ComputedTraverse& computed) {
    const auto forward = pointsOf(computed.angular.walk);
    // Walked from the end, the points come in reverse order.
    const auto backward = pointsOf(walkTraverse(reversed(computed.traverse), {}));
    AngleBlunder best;
    best.gap = INFINITY;
    for (std::size_t i = 0; i < forward.size(); ++i) {
        const PlanePoint& other = backward[backward.size() - 1 - i];
        const double gap = std::hypot(forward[i].x - other.x, forward[i].y - other.y);
        if (gap < best.gap) {
            best.point = i;
            best.gap = gap;
        }
    }
    best.name = computed.traverse.pointNames()[best.point];
    best.size = computed.angular.angles.misclosure;
    return best;
}

LineBlunder lineBlunder(const ComputedTraverse& computed) {
    const auto names = computed.traverse.pointNames();
    const Walk& walk = computed.increments.walk;
    const double closing = computed.increments.linear.closing.direction;
    std::vector<std::size_t> order(walk.legs.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto nearness = [&](std::size_t leg) {
        return axisDifference(walk.legs[leg].leg.direction, closing);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return nearness(a) < nearness(b); });
    LineBlunder finding;
    const double nearest = nearness(order.front());
    for (const std::size_t leg : order) {
        if (nearness(leg) > nearest + LegDirectionMargin) {
            break;
        }
        finding.legs.push_back(leg);
        finding.legNames.push_back(names[leg] + " - " + names[leg + 1]);
    }
    finding.size = computed.increments.linear.absolute;  // as the listing prints f(abs)
    // A leg measured too long carries the computed end beyond the known one,
    // so the closing vector points back against the leg.
    finding.tooLong = directionDifference(walk.legs[order.front()].leg.direction, closing) > 90;
    return finding;
}

}  // namespace

BlunderFinding locateBlunder(const ComputedTraverse& computed) {
    BlunderFinding finding;
    finding.angles = computed.angular.angles;
    finding.linear = computed.increments.linear;
    finding.linearTolerance = computed.tolerances.absolute;
    finding.linesOutOfTolerance = computed.increments.linesOutOfTolerance;
    finding.kind = computed.traverse.kind;
    // Only a traverse oriented at both ends has an angular misclosure; a
    // traverse turned onto its chord keeps its misclosure along the chord,
    // which points at no leg.
    const bool oriented = finding.kind.startOriented() || finding.kind.endOriented();
    // A polygon has no end orientation to walk back from.
    if (finding.angles.outOfTolerance && !finding.kind.closed()) {
        finding.angle = angleBlunder(computed);
    } else if (finding.linesOutOfTolerance && oriented) {
        finding.line = lineBlunder(computed);
    }
    return finding;
}

}  // namespace pelgor

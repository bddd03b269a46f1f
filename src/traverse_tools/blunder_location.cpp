#include "traverse_tools/blunder_location.hpp"

#include <algorithm>
#include <cmath>

#include "compute/geometry.hpp"
#include "traverse_tools/traverse_walk.hpp"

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

AngleBlunder angleBlunder(const TraverseRecord& record, double misclosure) {
    const auto forward = walkFromStart(record, 0).points;
    const auto backward = walkFromEnd(record);
    const auto names = traversePointNames(record);
    AngleBlunder best;
    best.gap = INFINITY;
    for (std::size_t i = 0; i < forward.size(); ++i) {
        const double gap = std::hypot(forward[i].x - backward[i].x, forward[i].y - backward[i].y);
        if (gap < best.gap) {
            best.point = i;
            best.gap = gap;
        }
    }
    best.name = names[best.point];
    best.size = misclosure;
    return best;
}

LineBlunder lineBlunder(const TraverseRecord& record, const ForwardWalk& walk,
                        const LinearMisclosure& linear) {
    const auto names = traversePointNames(record);
    const double closing = linear.closing.direction;
    std::vector<std::size_t> order(walk.legDirections.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto nearness = [&](std::size_t leg) {
        return axisDifference(walk.legDirections[leg], closing);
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
    finding.size = linear.closing.distance;
    // A leg measured too long carries the computed end beyond the known one,
    // so the closing vector points back against the leg.
    finding.tooLong = directionDifference(walk.legDirections[order.front()], closing) > 90;
    return finding;
}

}  // namespace

BlunderFinding locateBlunder(const TraverseRecord& record, const BlunderTolerances& tolerances) {
    BlunderFinding finding;
    const auto angleCount = static_cast<int>(record.sheet.stations.size()) + 2;
    const double given =
        InverseProblem(record.end.x, record.end.y, record.endOrientation.x, record.endOrientation.y)
            .direction;
    finding.angularMisclosure = angularMisclosure(walkFromStart(record, 0).closingDirection, given);
    finding.angularTolerance = angularTolerance(tolerances.angularFactor, angleCount);
    finding.anglesOutOfTolerance =
        std::fabs(finding.angularMisclosure) > finding.angularTolerance / 3600;

    const ForwardWalk corrected = walkFromStart(record, -finding.angularMisclosure / angleCount);
    finding.linear = linearMisclosure({record.start.x, record.start.y}, corrected.points.back(),
                                      {record.end.x, record.end.y}, corrected.length);
    finding.linearTolerance = tolerances.absolute;
    finding.linesOutOfTolerance = tolerances.absolute < finding.linear.closing.distance;

    if (finding.anglesOutOfTolerance) {
        finding.angle = angleBlunder(record, finding.angularMisclosure);
    } else if (finding.linesOutOfTolerance) {
        finding.line = lineBlunder(record, corrected, finding.linear);
    }
    return finding;
}

}  // namespace pelgor

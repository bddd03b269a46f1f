#include "traverse/compass_rule.hpp"

#include <cmath>
#include <utility>

namespace pelgor {

namespace {

AngularCheck angularCheck(double misclosure, const Traverse& traverse,
                          const Tolerances& tolerances) {
    AngularCheck check;
    if (!traverse.kind.startOriented() || !traverse.kind.endOriented()) {
        check.computed = false;
        return check;
    }
    check.misclosure = misclosure;
    check.tolerance = angularTolerance(tolerances.angularFactor, traverse.angleCount());
    // Equality passes.
    check.outOfTolerance = std::fabs(misclosure) > check.tolerance / 3600;
    return check;
}

// The stage's figures that do not depend on which stage it is.
StageResult closedWalk(const Traverse& traverse, Walk walk) {
    StageResult result;
    if (traverse.kind.endOriented()) {
        result.given = InverseProblem(traverse.end.x, traverse.end.y, traverse.endOrientation.x,
                                      traverse.endOrientation.y);
    }
    result.linearChecked = traverse.kind.endKnown();
    result.walk = std::move(walk);
    return result;
}

void checkLines(StageResult& result, const Tolerances& tolerances, double closing) {
    result.checkedClosing = closing;
    // Equality passes.
    result.linesOutOfTolerance = tolerances.absolute < closing;
}

void measureLinearMisclosure(StageResult& result, const Traverse& traverse,
                             const Tolerances& tolerances) {
    if (!result.linearChecked) {
        // An open end has the sums of its increments and nothing to compare
        // them with.
        result.linear.sumDx = result.walk.end.x - traverse.start.x;
        result.linear.sumDy = result.walk.end.y - traverse.start.y;
        return;
    }
    result.linear = linearMisclosure({traverse.start.x, traverse.start.y}, result.walk.end,
                                     {traverse.end.x, traverse.end.y}, result.walk.length);
    checkLines(result, tolerances, result.linear.closing.distance);
}

}  // namespace

StageResult angularMisclosureStage(const Traverse& traverse, Walk walk,
                                   const Tolerances& tolerances) {
    StageResult result = closedWalk(traverse, std::move(walk));
    result.angles =
        angularCheck(angularMisclosure(result.walk.closingDirection, result.given.direction),
                     traverse, tolerances);
    measureLinearMisclosure(result, traverse, tolerances);
    return result;
}

double angleCorrection(const StageResult& angularStage, int angleCount) {
    if (!angularStage.angles.computed) {
        return 0;  // exactly: no angle of such a traverse is corrected
    }
    return -angularStage.angles.misclosure / angleCount;
}

StageResult incrementCorrectionStage(const Traverse& traverse, Walk walk,
                                     const Tolerances& tolerances,
                                     const StageResult& angularStage) {
    StageResult result = closedWalk(traverse, std::move(walk));
    result.angles = angularCheck(angularStage.angles.misclosure, traverse, tolerances);
    measureLinearMisclosure(result, traverse, tolerances);
    return result;
}

std::optional<WalkCorrections> incrementCorrections(const StageResult& incrementStage,
                                                    double angleCorrection) {
    const double length = incrementStage.walk.length;
    if (length == 0) {
        return std::nullopt;
    }
    if (!incrementStage.linearChecked) {
        return WalkCorrections{angleCorrection, 0, 0};
    }
    return WalkCorrections{angleCorrection, -incrementStage.linear.fx / length,
                           -incrementStage.linear.fy / length};
}

StageResult adjustmentStage(const Traverse& traverse, Walk walk, const Tolerances& tolerances,
                            const StageResult& angularStage, const StageResult& incrementStage) {
    StageResult result = closedWalk(traverse, std::move(walk));
    result.angles = angularCheck(angularStage.angles.misclosure, traverse, tolerances);
    result.linear = incrementStage.linear;
    if (!result.linearChecked) {
        return result;
    }
    checkLines(result, tolerances,
               InverseProblem(result.walk.end.x, result.walk.end.y, traverse.end.x, traverse.end.y)
                   .distance);
    return result;
}

bool isFinite(const Walk& walk) {
    for (const WalkedLeg& leg : walk.legs) {
        for (const double value : {leg.from.x, leg.from.y, leg.leg.x2, leg.leg.y2, leg.leg.dx,
                                   leg.leg.dy, leg.leg.direction, leg.distance}) {
            if (!std::isfinite(value)) {
                return false;
            }
        }
    }
    return std::isfinite(walk.closingDirection) && std::isfinite(walk.length) &&
           std::isfinite(walk.startBearing.distance) && std::isfinite(walk.startBearing.direction);
}

bool isFinite(const StageResult& stage) {
    const LinearMisclosure& linear = stage.linear;
    for (const double value :
         {stage.given.distance, stage.given.direction, stage.angles.misclosure,
          stage.angles.tolerance, linear.sumDx, linear.sumDy, linear.theoreticalDx,
          linear.theoreticalDy, linear.fx, linear.fy, linear.closing.distance,
          linear.closing.direction, linear.absolute, stage.checkedClosing}) {
        if (!std::isfinite(value)) {
            return false;
        }
    }
    return !linear.relative || std::isfinite(*linear.relative);
}

std::vector<ControlPoint> adjustedStations(const Traverse& traverse, const Walk& adjustment) {
    std::vector<ControlPoint> stations;
    stations.reserve(traverse.stations.size());
    for (std::size_t i = 0; i < traverse.stations.size(); ++i) {
        const PlanePoint& at = adjustment.legs[i + 1].from;
        stations.push_back({traverse.stations[i].field, at.x, at.y, 0});
    }
    return stations;
}

std::optional<ComputedTraverse> adjustByCompassRule(const Traverse& traverse,
                                                    const Tolerances& tolerances) {
    ComputedTraverse computed;
    computed.traverse = traverse;
    computed.tolerances = tolerances;
    computed.angular = angularMisclosureStage(traverse, walkTraverse(traverse, {}), tolerances);
    if (computed.angular.walk.length == 0) {
        return std::nullopt;
    }
    const double c = angleCorrection(computed.angular, traverse.angleCount());
    computed.increments = incrementCorrectionStage(traverse, walkTraverse(traverse, {c, 0, 0}),
                                                   tolerances, computed.angular);
    const auto corrections = incrementCorrections(computed.increments, c);
    if (!corrections) {
        return std::nullopt;
    }
    computed.corrections = *corrections;
    computed.adjustment = adjustmentStage(traverse, walkTraverse(traverse, *corrections),
                                          tolerances, computed.angular, computed.increments);
    return computed;
}

}  // namespace pelgor

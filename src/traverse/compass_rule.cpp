/*
 * Adjusts a traverse by walking it three times, each time with more corrections: none, then the
 * angles', then the angles' with kx and ky. The stage functions take each walk over and add the
 * checks to it. The angular misclosure comes from the first walk alone and is carried into the
 * later stages, while the linear misclosure of the second gives the factors and is carried into
 * the third. The stages therefore have to run in this order. The finiteness tests and the list of
 * adjusted stations work on results already computed.
 */
#include "traverse/compass_rule.hpp"

#include <cmath>
#include <utility>

namespace pelgor {

namespace {

AngularCheck angularCheck(double misclosure, const Traverse& traverse,
                          const Tolerances& tolerances) {
    AngularCheck check;
    if (!traverse.kind.startOriented() || !traverse.kind.endHasAngle()) {
        check.computed = false;
        return check;
    }
    check.misclosure = misclosure;
    check.tolerance = angularTolerance(tolerances.angularFactor, traverse.checkedAngleCount());
    // Equality passes.
    check.outOfTolerance = std::fabs(misclosure) > check.tolerance / 3600;
    return check;
}

// The stage's figures that do not depend on which stage it is.
StageResult closedWalk(const Traverse& traverse, Walk walk) {
    StageResult result;
    // An oriented end takes its given direction from coordinates, even when the traverse is also
    // closed. With neither an oriented end nor a closed walk that has legs, `given` keeps its
    // defaults.
    if (traverse.kind.endOriented()) {
        result.given = InverseProblem(traverse.end.x, traverse.end.y, traverse.endOrientation.x,
                                      traverse.endOrientation.y);
    } else if (traverse.kind.closed() && !walk.legs.empty()) {
        // The polygon closes on its first side, whose direction the
        // adjoining angle gives and no correction changes.
        const Leg& first = walk.legs.front().leg;
        result.given = {walk.legs.front().distance, first.direction, first.split};
    }
    result.linearChecked = traverse.kind.endKnown();
    // Moved only now, because the closed branch above still reads the legs.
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
    // The difference is formed for every traverse, but angularCheck drops it unless the start is
    // oriented and the end has an angle, so a default `given` never reaches the result.
    result.angles =
        angularCheck(angularMisclosure(result.walk.closingDirection, result.given.direction),
                     traverse, tolerances);
    measureLinearMisclosure(result, traverse, tolerances);
    return result;
}

WalkCorrections angleCorrections(const StageResult& angularStage, const TraverseKind& kind,
                                 int angleCount) {
    WalkCorrections corrections;
    if (!angularStage.angles.computed) {
        return corrections;  // exactly 0: no angle of such a traverse is corrected
    }
    if (!kind.closed()) {
        // Equal shares in decimal degrees, not rounded: f = +6″ over 4 angles gives −1.5″ each.
        corrections.angle = -angularStage.angles.misclosure / angleCount;
        return corrections;
    }
    // The measured angles are whole tenths of a second, and so is f.
    const long long tenths = std::llround(angularStage.angles.misclosure * 36000);
    // Needs an angleCount of at least 2, as the next line divides by this number.
    const long long polygon = angleCount - 1;
    const long long share = tenths / polygon;
    // Integer division truncates toward zero, so the remainder has fewer tenths than there are
    // polygon angles and one extra tenth each is enough. For f = +0.7″ and angleCount 5, tenths =
    // 7, polygon = 4, share = 1 and rest = 3.
    const long long rest = tenths - share * polygon;  // with the sign of f
    corrections.perAngle.assign(static_cast<std::size_t>(angleCount), 0.0);
    // Starts at 1 because index 0 is the adjoining angle, which keeps 0. With the numbers above,
    // angles 1 to 3 get −0.2″ and angle 4 gets −0.1″, together exactly −0.7″. For f = −0.7″ the
    // share, the rest and the extra are all negative, so the corrections come out positive.
    for (long long j = 1; j <= polygon; ++j) {
        const long long extra = j <= std::llabs(rest) ? (rest < 0 ? -1 : 1) : 0;
        corrections.perAngle[static_cast<std::size_t>(j)] =
            -static_cast<double>(share + extra) / 36000;
    }
    return corrections;
}

StageResult incrementCorrectionStage(const Traverse& traverse, Walk walk,
                                     const Tolerances& tolerances,
                                     const StageResult& angularStage) {
    StageResult result = closedWalk(traverse, std::move(walk));
    // Uses the misclosure of stage 1, since this walk already has corrected angles and its own
    // closing direction would no longer show what was measured.
    result.angles = angularCheck(angularStage.angles.misclosure, traverse, tolerances);
    measureLinearMisclosure(result, traverse, tolerances);
    return result;
}

std::optional<WalkCorrections> incrementCorrections(const StageResult& incrementStage,
                                                    WalkCorrections angleCorrections) {
    const double length = incrementStage.walk.length;
    // Has to precede the divisions below, whose divisor is this length.
    if (length == 0) {
        return std::nullopt;
    }
    // For fx = 0.10 and a length of 500, kx = −0.0002 per unit of length. An open end skips this
    // and leaves both factors as they came in.
    if (incrementStage.linearChecked) {
        angleCorrections.kx = -incrementStage.linear.fx / length;
        angleCorrections.ky = -incrementStage.linear.fy / length;
    }
    return angleCorrections;
}

StageResult adjustmentStage(const Traverse& traverse, Walk walk, const Tolerances& tolerances,
                            const StageResult& angularStage, const StageResult& incrementStage) {
    StageResult result = closedWalk(traverse, std::move(walk));
    result.angles = angularCheck(angularStage.angles.misclosure, traverse, tolerances);
    // Keeps the misclosure that the factors were derived from. What is left after the adjustment
    // goes into `checkedClosing` instead, measured below from the end of this walk to the given
    // end point.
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
    // An absent relative misclosure counts as finite.
    return !linear.relative || std::isfinite(*linear.relative);
}

std::vector<ControlPoint> adjustedStations(const Traverse& traverse, const Walk& adjustment) {
    std::vector<ControlPoint> stations;
    stations.reserve(traverse.stations.size());
    for (std::size_t i = 0; i < traverse.stations.size(); ++i) {
        // Leg 0 begins at the start point, so leg i + 1 begins at station i: three stations are
        // read from legs 1 to 3. The walk must therefore have at least one leg more than there are
        // stations.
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
    // Leaves before any correction is worked out, because a zero length can give no kx and ky.
    if (computed.angular.walk.length == 0) {
        return std::nullopt;
    }
    const WalkCorrections angles =
        angleCorrections(computed.angular, traverse.kind, traverse.angleCount());
    computed.increments = incrementCorrectionStage(traverse, walkTraverse(traverse, angles),
                                                   tolerances, computed.angular);
    // `angles` is passed by value, so the result is a separate set holding the same angle
    // corrections plus the two factors. The third walk uses this set.
    const auto corrections = incrementCorrections(computed.increments, angles);
    if (!corrections) {
        return std::nullopt;
    }
    computed.corrections = *corrections;
    computed.adjustment = adjustmentStage(traverse, walkTraverse(traverse, *corrections),
                                          tolerances, computed.angular, computed.increments);
    return computed;
}

}  // namespace pelgor

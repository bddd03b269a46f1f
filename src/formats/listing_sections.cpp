#include "formats/listing_sections.hpp"

#include "traverse/kind_texts.hpp"
#include "traverse/polygon_sums.hpp"

namespace pelgor {

namespace {

SummaryFigures summaryOf(const TraverseKind& kind, const StageResult& stage,
                         const Tolerances& tolerances) {
    SummaryFigures summary;
    summary.angularComputed = stage.angles.computed;
    if (!summary.angularComputed) {
        summary.noAngularMisclosure =
            noAngularMisclosureLine(kind.startOriented(), kind.endOriented());
    }
    summary.linearChecked = stage.linearChecked;
    summary.angularMisclosure = SplitDegrees(stage.angles.misclosure);
    summary.length = stage.walk.length;
    summary.sumDx = stage.linear.sumDx;
    summary.sumDy = stage.linear.sumDy;
    summary.angularTolerance = SplitDegrees(stage.angles.tolerance / 3600);
    summary.theoreticalDx = stage.linear.theoreticalDx;
    summary.theoreticalDy = stage.linear.theoreticalDy;
    summary.angularToleranceFactor = tolerances.angularFactor;
    summary.fx = stage.linear.fx;
    summary.fy = stage.linear.fy;
    summary.absolute = stage.linear.absolute;
    summary.relative = stage.linear.relative;
    summary.absoluteTolerance = tolerances.absolute;
    summary.relativeTolerance = tolerances.relativeDenominator;
    return summary;
}

}  // namespace

void writeSectionHead(ListingWriter& listing, Section section, const Traverse& traverse,
                      const Walk& walk) {
    if (section != Section::AngularMisclosure) {
        listing.emptyLine();
        listing.emptyLine();
    }
    listing.title();
    listing.rule();
    listing.columnHeader();
    listing.rule();
    if (traverse.side == AngleSide::Right) {
        listing.note(RightAnglesNote);
    }
    const ControlPoint& orientation = traverse.startOrientation;
    const ControlPoint& start = traverse.start;
    if (traverse.kind.startOriented()) {
        listing.controlPoint(orientation.name, orientation.x, orientation.y, orientation.h);
        listing.controlDirection(walk.startBearing);
    } else {
        listing.note(NoStartOrientationLine);
        if (walk.turn) {
            listing.turningAngle(SplitDegrees(walk.turn->angle));
        } else {
            listing.note(CarriedBackLine);
        }
    }
    listing.controlPoint(start.name, start.x, start.y, start.h);
    listing.rule();
}

// The correction of the angle at a point in seconds, as the sheet's angle
// takes it: a right angle's has the other sign.
double correctionSeconds(const Traverse& traverse, const WalkCorrections& corrections,
                         std::size_t point) {
    const double seconds = corrections.at(point) * 3600;
    return traverse.side == AngleSide::Right ? -seconds : seconds;
}

void writeWalkLines(ListingWriter& listing, const Traverse& traverse, const Walk& walk,
                    const WalkCorrections& corrections) {
    for (std::size_t i = 0; i < walk.legs.size(); ++i) {
        const WalkedLeg& leg = walk.legs[i];
        StationFields fields{{},
                             traverse.measuredAngleAt(i),
                             correctionSeconds(traverse, corrections, i),
                             corrections.kx * leg.distance,
                             corrections.ky * leg.distance,
                             leg.from.x,
                             leg.from.y,
                             std::nullopt,
                             traverse.hasAngleAt(i)};
        if (i == 0) {
            fields.name = traverse.start.name;
            fields.h = traverse.start.h;
        } else {
            fields.name = traverse.stations[i - 1].field;
        }
        listing.station(fields);
        listing.leg(leg.leg, leg.distance);
    }
}

void writeSectionTail(ListingWriter& listing, Section section, const Traverse& traverse,
                      const StageResult& stage, const WalkCorrections& corrections,
                      const Tolerances& tolerances) {
    const ControlPoint& end = traverse.end;
    const std::size_t endPoint = traverse.stations.size() + 1;
    const double cSeconds = correctionSeconds(traverse, corrections, endPoint);
    if (traverse.kind.endHasAngle()) {
        listing.endPointCheck(end.name, traverse.measuredAngleAt(endPoint), cSeconds,
                              stage.walk.end.x, stage.walk.end.y);
        listing.closingDirection(SplitDegrees(stage.walk.closingDirection));
        listing.rule();
        listing.controlPoint(end.name, end.x, end.y, end.h);
        // A polygon's given direction is that of its first side.
        listing.controlDirection(stage.given);
        if (traverse.kind.closed()) {
            listing.polygonSums(polygonSums(traverse));
        } else {
            const ControlPoint& orientation = traverse.endOrientation;
            listing.controlPoint(orientation.name, orientation.x, orientation.y, orientation.h);
        }
    } else {
        listing.endPointWithoutAngle(end.name, cSeconds, stage.walk.end.x, stage.walk.end.y,
                                     traverse.kind.endKnown());
        listing.rule();
        if (traverse.kind.endKnown()) {
            listing.controlPoint(end.name, end.x, end.y, end.h);
            listing.note(NoEndOrientationLine);
        } else {
            listing.openEndPoint(end.name);
        }
    }
    if (stage.walk.turn) {
        listing.chord(stage.walk.turn->walkedChord, stage.walk.turn->catalogueChord);
    }
    listing.rule();
    listing.summary(summaryOf(traverse.kind, stage, tolerances));
    if (stage.angles.outOfTolerance) {
        listing.angleWarning();
    }
    if (stage.linesOutOfTolerance) {
        if (section == Section::IncrementCorrections) {
            listing.lineWarningWithHint(stage.linear.closing.split);
        } else {
            listing.lineWarning();
        }
    }
}

}  // namespace pelgor

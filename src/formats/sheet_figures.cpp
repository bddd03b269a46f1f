#include "formats/sheet_figures.hpp"

#include <cmath>

#include "core/number_format.hpp"
#include "core/printed_units.hpp"

namespace pelgor {

namespace {

constexpr double FullCircle = 360.0 * 36000;  // tenths of a second

double tenthsOf(double degrees) {
    return printedUnits(degrees * 36000, 0);
}

// A direction as printed: 360°00′00.0″ reads 0°00′00.0″.
double directionTenths(double degrees) {
    const double tenths = std::fmod(tenthsOf(degrees), FullCircle);
    return tenths < 0 ? tenths + FullCircle : tenths;
}

double millimetres(double metres) {
    return printedUnits(metres, 3);
}

PlanePoint millimetres(const PlanePoint& point) {
    return {millimetres(point.x), millimetres(point.y)};
}

// The clockwise angle from the back direction of `arriving` to `leaving`,
// taken the nearest to the measured angle: the two differ by the
// correction, never by whole turns.
double angleBetween(double arriving, double leaving, double measured) {
    const double angle = std::fmod(leaving - arriving + FullCircle * 1.5, FullCircle);
    return angle + std::round((measured - angle) / FullCircle) * FullCircle;
}

void addLegs(SheetFigures& figures, const ComputedTraverse& computed) {
    const Traverse& traverse = computed.traverse;
    const Walk& walk = computed.adjustment.walk;
    for (const WalkedLeg& leg : walk.legs) {
        figures.points.push_back(millimetres(leg.from));
    }
    figures.points.push_back(millimetres(
        traverse.kind.endKnown() ? PlanePoint{traverse.end.x, traverse.end.y} : walk.end));
    for (std::size_t i = 0; i < walk.legs.size(); ++i) {
        const WalkedLeg& walked = walk.legs[i];
        PrintedLeg leg;
        leg.direction = directionTenths(walked.leg.direction);
        leg.distance = millimetres(walked.distance);
        leg.correctedDx = figures.points[i + 1].x - figures.points[i].x;
        leg.correctedDy = figures.points[i + 1].y - figures.points[i].y;
        // An open end corrects nothing: its increments are those of its coordinates.
        const bool checked = computed.adjustment.linearChecked;
        leg.dx = checked ? millimetres(walked.leg.dx) : leg.correctedDx;
        leg.dy = checked ? millimetres(walked.leg.dy) : leg.correctedDy;
        figures.length += leg.distance;
        figures.sumDx += leg.dx;
        figures.sumDy += leg.dy;
        figures.legs.push_back(leg);
    }
    figures.correctedSumDx = figures.points.back().x - figures.points.front().x;
    figures.correctedSumDy = figures.points.back().y - figures.points.front().y;
}

void addAngles(SheetFigures& figures, const ComputedTraverse& computed) {
    const Traverse& traverse = computed.traverse;
    if (traverse.kind.startOriented()) {
        figures.startDirection = directionTenths(computed.adjustment.walk.startBearing.direction);
    }
    if (traverse.kind.endOriented()) {
        figures.closingDirection = directionTenths(computed.adjustment.given.direction);
    }
    const std::size_t legCount = figures.legs.size();
    const bool closed = traverse.kind.closed();
    for (std::size_t point = 0; point <= legCount; ++point) {
        if (!traverse.hasAngleAt(point)) {
            figures.angles.emplace_back();
            continue;
        }
        const double arriving =
            point == 0 ? *figures.startDirection : figures.legs[point - 1].direction;
        // A polygon closes on its first side.
        const double leaving = point < legCount ? figures.legs[point].direction
                               : closed         ? figures.legs.front().direction
                                                : *figures.closingDirection;
        PrintedAngle angle;
        angle.measured = tenthsOf(decimalDegrees(traverse.angleAt(point)));
        angle.corrected = angleBetween(arriving, leaving, angle.measured);
        if (traverse.side == AngleSide::Right) {
            angle = {FullCircle - angle.measured, FullCircle - angle.corrected};
        }
        figures.angles.push_back(angle);
        if (closed && point == 0) {
            continue;  // the adjoining angle only orients the polygon
        }
        figures.measuredSum += angle.measured;
        figures.correctedSum += angle.corrected;
    }
}

}  // namespace

SheetFigures sheetFigures(const ComputedTraverse& computed) {
    SheetFigures figures;
    addLegs(figures, computed);
    addAngles(figures, computed);
    return figures;
}

}  // namespace pelgor

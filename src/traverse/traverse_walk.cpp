#include "traverse/traverse_walk.hpp"

#include <algorithm>
#include <cmath>

#include "traverse/hanging_leg.hpp"

namespace pelgor {

namespace {

constexpr MeasuredAngle NoAngle{};

// Walks the legs from the start point; `back` is the back direction at the
// start point (plus c), to which its angle is added, or with a start by
// coordinates only the first leg's direction itself.
void walkLegs(const Traverse& traverse, const WalkCorrections& corrections, double back,
              Walk& walk) {
    const std::size_t legCount = traverse.stations.size() + 1;
    walk.legs.reserve(legCount);
    PlanePoint at{traverse.start.x, traverse.start.y};
    for (std::size_t i = 0; i < legCount; ++i) {
        const MeasuredAngle& angle = traverse.hasAngleAt(i) ? traverse.angleAt(i) : NoAngle;
        const double distance = traverse.distanceOf(i);
        const Leg leg =
            ComputeLeg(at.x + corrections.kx * distance, at.y + corrections.ky * distance, back,
                       angle.degrees, angle.minutes, angle.seconds, distance);
        walk.legs.push_back({at, distance, leg});
        walk.length += distance;
        at = {leg.x2, leg.y2};
        back = leg.direction + 180 + corrections.at(i + 1);
    }
    walk.end = at;
    if (traverse.kind.endHasAngle()) {
        const MeasuredAngle& last = traverse.endAngle;
        walk.closingDirection = ForwardDirection(back, last.degrees, last.minutes, last.seconds);
    }
}

double inRange(double degrees) {
    const double reduced = std::fmod(degrees, 360.0);
    return reduced < 0 ? reduced + 360 : reduced;
}

// The first leg's direction carried back from the end orientation: each
// angle measured at a point turns the arriving direction into the leaving
// one, so going back the angle and a half turn come off.
double directionCarriedBack(const Traverse& traverse) {
    double direction = InverseProblem(traverse.end.x, traverse.end.y, traverse.endOrientation.x,
                                      traverse.endOrientation.y)
                           .direction;
    for (std::size_t point = traverse.stations.size() + 1; point > 0; --point) {
        direction = inRange(direction - decimalDegrees(traverse.angleAt(point)) - 180);
    }
    return direction;
}

ChordTurn chordTurn(const Traverse& traverse) {
    Walk provisional;
    walkLegs(traverse, {}, 0, provisional);
    const Bearing walked =
        InverseProblem(traverse.start.x, traverse.start.y, provisional.end.x, provisional.end.y);
    const Bearing catalogue =
        InverseProblem(traverse.start.x, traverse.start.y, traverse.end.x, traverse.end.y);
    double angle = inRange(catalogue.direction - walked.direction);
    if (angle > 180) {
        angle -= 360;
    }
    return {angle, walked.distance, catalogue.distance};
}

}  // namespace

Walk walkTraverse(const Traverse& traverse, const WalkCorrections& corrections) {
    Walk walk;
    double back = 0;
    if (traverse.kind.startOriented()) {
        walk.startBearing = InverseProblem(traverse.startOrientation.x, traverse.startOrientation.y,
                                           traverse.start.x, traverse.start.y);
        back = walk.startBearing.direction + 180 + corrections.at(0);
    } else if (traverse.kind.endOriented()) {
        back = directionCarriedBack(traverse);
    } else {
        walk.turn = chordTurn(traverse);
        back = inRange(walk.turn->angle);
    }
    walkLegs(traverse, corrections, back, walk);
    return walk;
}

// Also why a single leg from an oriented start to a known point is no
// traverse: the sheet's structure.
std::optional<std::string> orientationRefusal(const Traverse& traverse) {
    const TraverseKind& kind = traverse.kind;
    const SheetLayout layout{kind.start, kind.end, traverse.stations.size()};
    if (hangsOneLeg(layout) && !kind.openEnd) {
        // One leg between known points checks nothing: no traverse.
        return sheetStructureMessage(layout.lineCount());
    }
    if (kind.startOriented() || kind.endOriented()) {
        return std::nullopt;
    }
    if (kind.openEnd) {
        return "Ход без ориентирного пункта в начале и с новым конечным пунктом " +
               traverse.end.name +
               " ориентировать нельзя: нет ни исходного дирекционного угла, ни второго "
               "пункта с координатами. Вычисление прекращено.";
    }
    const ChordTurn turn = chordTurn(traverse);
    if (turn.catalogueChord == 0 || turn.walkedChord == 0) {
        return "Ход по координатам без ориентирных пунктов нельзя ориентировать: " +
               std::string(turn.catalogueChord == 0
                               ? "начальный и конечный пункты совпадают"
                               : "проложенный ход возвращается в начальный пункт") +
               ", направления замыкающей нет. Вычисление прекращено.";
    }
    return std::nullopt;
}

Traverse reversed(const Traverse& traverse) {
    Traverse back;
    back.kind.start = traverse.kind.endOriented() ? StartKind::Oriented : StartKind::Coordinates;
    back.kind.end = traverse.kind.startOriented() ? EndKind::Oriented : EndKind::Coordinates;
    back.startOrientation = traverse.endOrientation;
    back.start = traverse.end;
    back.startAngle = complementTo360(traverse.endAngle);
    back.end = traverse.start;
    back.endAngle = complementTo360(traverse.startAngle);
    back.endOrientation = traverse.startOrientation;
    const std::size_t k = traverse.stations.size();
    back.firstDistance = traverse.distanceOf(k);
    back.stations.reserve(k);
    for (std::size_t i = k; i > 0; --i) {
        TraverseStation station = traverse.stations[i - 1];
        station.angle = complementTo360(station.angle);
        station.distance = traverse.distanceOf(i - 1);
        back.stations.push_back(std::move(station));
    }
    return back;
}

}  // namespace pelgor

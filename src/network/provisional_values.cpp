#include "network/provisional_values.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace pelgor {

namespace {

constexpr double Pi = std::numbers::pi;

// A sheet as a walk: points, legs and the angles at its inner points, with
// the angle at its first point measured from the first point's target.
struct WalkLine {
    std::vector<int> points;
    std::vector<double> distances;
    std::vector<double> innerAngles;  // at points 1 … size − 2
    std::optional<AngleTarget> firstTarget;
    double firstAngle = 0;
    std::optional<AngleTarget> lastTarget;
    double lastAngle = 0;
};

WalkLine forwardLine(const SystemSheet& sheet, const SheetStructure& structure) {
    WalkLine line;
    line.points = structure.points;
    line.distances = sheet.distances;
    for (const auto& station : sheet.stations) {
        line.innerAngles.push_back(angleRadians(station.angle));
    }
    line.firstTarget = structure.startTarget;
    line.firstAngle = angleRadians(sheet.startAngle);
    line.lastTarget = structure.endTarget;
    line.lastAngle = angleRadians(sheet.endAngle);
    return line;
}

// The same sheet walked from its end: each angle measured the other way round.
WalkLine reversed(WalkLine line) {
    std::reverse(line.points.begin(), line.points.end());
    std::reverse(line.distances.begin(), line.distances.end());
    std::reverse(line.innerAngles.begin(), line.innerAngles.end());
    for (double& angle : line.innerAngles) {
        angle = 2 * Pi - angle;
    }
    std::swap(line.firstTarget, line.lastTarget);
    std::swap(line.firstAngle, line.lastAngle);
    line.firstAngle = 2 * Pi - line.firstAngle;
    line.lastAngle = 2 * Pi - line.lastAngle;
    return line;
}

class Walker {
  public:
    Walker(const TraverseSystem& system, const SystemStructure& structure)
        : system_(system), structure_(structure) {
        coordinates_.resize(structure.points.size());
        for (std::size_t p = 0; p < structure.points.size(); ++p) {
            if (structure.points[p].kind == SystemPointKind::Known) {
                coordinates_[p] = PlanePoint{structure.points[p].x, structure.points[p].y};
            }
        }
        directions_.resize(structure.directionSets.size());
    }

    std::variant<ProvisionalValues, SystemRefusal> run() {
        std::vector<bool> walked(system_.sheets.size(), false);
        std::size_t left = walked.size();
        bool chordAllowed = false;
        while (left > 0) {
            bool progress = false;
            for (std::size_t s = 0; s < walked.size(); ++s) {
                if (walked[s]) {
                    continue;
                }
                const WalkLine line = forwardLine(system_.sheets[s], structure_.sheets[s]);
                if (walkOriented(line) || walkOriented(reversed(line)) ||
                    (chordAllowed && walkChord(line))) {
                    walked[s] = true;
                    --left;
                    progress = true;
                    chordAllowed = false;
                }
            }
            if (!progress) {
                if (chordAllowed) {
                    return refusal(walked);
                }
                chordAllowed = true;
            }
        }
        ProvisionalValues values;
        for (const auto& point : coordinates_) {
            values.points.push_back(point.value_or(PlanePoint{}));
        }
        for (const auto& direction : directions_) {
            values.directions.push_back(direction.value_or(0.0));
        }
        return values;
    }

  private:
    const TraverseSystem& system_;
    const SystemStructure& structure_;
    std::vector<std::optional<PlanePoint>> coordinates_;
    std::vector<std::optional<double>> directions_;
    // Directions from a placed point to a point not placed when they became
    // known: an angle measured at a sheet's end towards a point of another
    // sheet orients that sheet once its own walk reaches there.
    std::map<std::pair<int, int>, double> rays_;

    std::optional<double> towards(int from, int to) const {
        const auto& a = coordinates_[from];
        const auto& b = coordinates_[to];
        if (a && b) {
            return std::atan2(b->y - a->y, b->x - a->x);
        }
        if (const auto ray = rays_.find({from, to}); ray != rays_.end()) {
            return ray->second;
        }
        return std::nullopt;
    }

    std::optional<double> direction(int from, const AngleTarget& target) const {
        if (target.kind == AngleTarget::Direction) {
            return directions_[target.index];
        }
        return towards(from, target.index);
    }

    // The first leg's direction: from the angle at the first point, or from
    // an angle another sheet measured towards the second point.
    bool walkOriented(const WalkLine& line) {
        if (!coordinates_[line.points.front()]) {
            return false;
        }
        if (line.firstTarget) {
            if (const auto back = direction(line.points.front(), *line.firstTarget)) {
                place(line, *back + line.firstAngle);
                return true;
            }
        }
        if (const auto leg = towards(line.points[0], line.points[1])) {
            place(line, *leg);
            return true;
        }
        return false;
    }

    // Keeps the direction of a point target the walk does not place.
    void noteRay(int from, const std::optional<AngleTarget>& target, double direction) {
        if (target && target->kind == AngleTarget::Point && !coordinates_[target->index]) {
            rays_.emplace(std::pair{from, target->index}, direction);
        }
    }

    bool walkChord(const WalkLine& line) {
        const auto& first = coordinates_[line.points.front()];
        const auto& last = coordinates_[line.points.back()];
        if (!first || !last) {
            return false;
        }
        // Walked with a first direction of 0, the chord turns by this much.
        double x = 0;
        double y = 0;
        double leg = 0;
        for (std::size_t i = 0; i < line.distances.size(); ++i) {
            if (i > 0) {
                leg += Pi + line.innerAngles[i - 1];
            }
            x += line.distances[i] * std::cos(leg);
            y += line.distances[i] * std::sin(leg);
        }
        const double turn = std::atan2(last->y - first->y, last->x - first->x) - std::atan2(y, x);
        place(line, turn);
        return true;
    }

    // Walks from the first point with the first leg's direction, spreads
    // the misclosure on a last point with coordinates, and fixes the
    // direction-only targets at both ends that have no value yet.
    void place(const WalkLine& line, double firstLeg) {
        const std::size_t count = line.points.size();
        std::vector<PlanePoint> walked(count);
        walked[0] = *coordinates_[line.points[0]];
        double leg = firstLeg;
        double length = 0;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            if (i > 0) {
                leg += Pi + line.innerAngles[i - 1];
            }
            walked[i + 1] = {walked[i].x + line.distances[i] * std::cos(leg),
                             walked[i].y + line.distances[i] * std::sin(leg)};
            length += std::fabs(line.distances[i]);
        }
        if (line.firstTarget && line.firstTarget->kind == AngleTarget::Direction &&
            !directions_[line.firstTarget->index]) {
            directions_[line.firstTarget->index] = firstLeg - line.firstAngle;
        }
        if (line.lastTarget && line.lastTarget->kind == AngleTarget::Direction &&
            !directions_[line.lastTarget->index]) {
            directions_[line.lastTarget->index] = leg + Pi + line.lastAngle;
        }
        noteRay(line.points.front(), line.firstTarget, firstLeg - line.firstAngle);
        noteRay(line.points.back(), line.lastTarget, leg + Pi + line.lastAngle);
        if (const auto& end = coordinates_[line.points.back()]; end && length > 0) {
            const double fx = end->x - walked.back().x;
            const double fy = end->y - walked.back().y;
            double along = 0;
            for (std::size_t i = 1; i < count; ++i) {
                along += std::fabs(line.distances[i - 1]);
                walked[i].x += fx * along / length;
                walked[i].y += fy * along / length;
            }
        }
        for (std::size_t i = 1; i < count; ++i) {
            if (!coordinates_[line.points[i]]) {
                coordinates_[line.points[i]] = walked[i];
            }
        }
    }

    SystemRefusal refusal(const std::vector<bool>& walked) const {
        std::string names;
        for (std::size_t s = 0; s < walked.size(); ++s) {
            if (!walked[s]) {
                names += (names.empty() ? "" : ", ") + system_.sheets[s].file;
            }
        }
        return {"Система не определена: листы " + names +
                " нельзя ни сориентировать, ни привязать к точкам с известными координатами"};
    }
};

}  // namespace

double angleRadians(const MeasuredAngle& angle) {
    return decimalDegrees(angle) * Pi / 180;
}

std::variant<ProvisionalValues, SystemRefusal> provisionalValues(const TraverseSystem& system,
                                                                 const SystemStructure& structure) {
    return Walker(system, structure).run();
}

}  // namespace pelgor

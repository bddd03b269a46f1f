#include "network/system_model.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pelgor {

namespace {

constexpr double RadiansPerSecond = std::numbers::pi / (180 * 3600);

AngleTarget pointTarget(int point) {
    return {AngleTarget::Point, point};
}

}  // namespace

SystemModel::SystemModel(const TraverseSystem& system, const SystemStructure& structure,
                         const AdjustmentWeights& weights)
    : structure_(structure), innerIndex_(structure.points.size(), -1) {
    const double angleSigma = weights.angle * RadiansPerSecond;
    sheets_.resize(system.sheets.size());
    for (std::size_t s = 0; s < system.sheets.size(); ++s) {
        const SystemSheet& sheet = system.sheets[s];
        const std::vector<int>& points = structure.sheets[s].points;
        SheetModel& model = sheets_[s];
        auto addAngle = [&](int at, AngleTarget back, AngleTarget forward,
                            const MeasuredAngle& angle) {
            model.observations.push_back({SystemObservation::Angle,
                                          at,
                                          back,
                                          forward,
                                          angleRadians(angle),
                                          angleSigma,
                                          structure.points[at].name,
                                          {}});
        };
        if (structure.sheets[s].startTarget) {
            addAngle(points[0], *structure.sheets[s].startTarget, pointTarget(points[1]),
                     sheet.startAngle);
        }
        for (std::size_t k = 0; k < sheet.stations.size(); ++k) {
            addAngle(points[k + 1], pointTarget(points[k]), pointTarget(points[k + 2]),
                     sheet.stations[k].angle);
        }
        if (structure.sheets[s].endTarget) {
            addAngle(points.back(), pointTarget(points[points.size() - 2]),
                     *structure.sheets[s].endTarget, sheet.endAngle);
        }
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const double length = sheet.distances[i];
            model.observations.push_back(
                {SystemObservation::Leg,
                 points[i],
                 {},
                 pointTarget(points[i + 1]),
                 length,
                 (weights.distanceA + weights.distancePpm * std::fabs(length) / 1000) / 1000,
                 structure.points[points[i]].name,
                 structure.points[points[i + 1]].name});
        }
        for (std::size_t k = 1; k + 1 < points.size(); ++k) {
            if (!structure.points[points[k]].junction) {
                innerIndex_[points[k]] = static_cast<int>(model.inner.size());
                model.inner.push_back(points[k]);
            }
        }
    }
    // The junction unknowns each sheet's observations touch.
    for (std::size_t s = 0; s < sheets_.size(); ++s) {
        auto& model = sheets_[s];
        for (const auto& observation : model.observations) {
            const auto collect = [&](const AngleTarget& target) {
                if (target.kind == AngleTarget::Direction) {
                    model.boundary.push_back(structure.directionSets[target.index].unknown);
                } else if (structure.points[target.index].junction) {
                    model.boundary.push_back(structure.points[target.index].unknown);
                    model.boundary.push_back(structure.points[target.index].unknown + 1);
                }
            };
            collect(pointTarget(observation.at));
            collect(observation.forward);
            if (observation.kind == SystemObservation::Angle) {
                collect(observation.back);
            }
        }
        std::sort(model.boundary.begin(), model.boundary.end());
        model.boundary.erase(std::unique(model.boundary.begin(), model.boundary.end()),
                             model.boundary.end());
    }
}

int SystemModel::observationCount() const {
    int count = 0;
    for (const auto& sheet : sheets_) {
        count += static_cast<int>(sheet.observations.size());
    }
    return count;
}

int SystemModel::unknownCount() const {
    int count = structure_.junctionUnknowns;
    for (const auto& sheet : sheets_) {
        count += 2 * static_cast<int>(sheet.inner.size());
    }
    return count;
}

SystemState SystemModel::initialState(const ProvisionalValues& provisional) const {
    SystemState state;
    state.junction.assign(structure_.junctionUnknowns, 0.0);
    for (std::size_t p = 0; p < structure_.points.size(); ++p) {
        if (structure_.points[p].junction) {
            state.junction[structure_.points[p].unknown] = provisional.points[p].x;
            state.junction[structure_.points[p].unknown + 1] = provisional.points[p].y;
        }
    }
    for (std::size_t d = 0; d < structure_.directionSets.size(); ++d) {
        state.junction[structure_.directionSets[d].unknown] = provisional.directions[d];
    }
    state.inner.resize(sheets_.size());
    for (std::size_t s = 0; s < sheets_.size(); ++s) {
        for (int point : sheets_[s].inner) {
            state.inner[s].push_back(provisional.points[point].x);
            state.inner[s].push_back(provisional.points[point].y);
        }
    }
    return state;
}

PlanePoint SystemModel::coordinates(const SystemState& state, int sheet, int point) const {
    const SystemPoint& p = structure_.points[point];
    if (p.kind == SystemPointKind::Known) {
        return {p.x, p.y};
    }
    if (p.junction) {
        return {state.junction[p.unknown], state.junction[p.unknown + 1]};
    }
    const int inner = innerIndex_[point];
    return {state.inner[sheet][2 * inner], state.inner[sheet][2 * inner + 1]};
}

void SystemModel::addPartials(int point, double byX, double byY, Linearised& into) const {
    const SystemPoint& p = structure_.points[point];
    if (p.kind == SystemPointKind::Known) {
        return;
    }
    const bool inner = !p.junction;
    const int first = inner ? 2 * innerIndex_[point] : p.unknown;
    into.unknowns[into.count] = {inner, first};
    into.coefficients[into.count++] = byX;
    into.unknowns[into.count] = {inner, first + 1};
    into.coefficients[into.count++] = byY;
}

Linearised SystemModel::linearise(const SystemState& state, int sheet,
                                  const SystemObservation& observation) const {
    Linearised result;
    const PlanePoint at = coordinates(state, sheet, observation.at);
    if (observation.kind == SystemObservation::Leg) {
        const PlanePoint to = coordinates(state, sheet, observation.forward.index);
        const double dx = to.x - at.x;
        const double dy = to.y - at.y;
        const double length = std::hypot(dx, dy);
        result.computed = length;
        addPartials(observation.at, -dx / length, -dy / length, result);
        addPartials(observation.forward.index, dx / length, dy / length, result);
        return result;
    }
    // The angle is the forward direction minus the back one; the point's
    // own coordinates enter both.
    double atByX = 0;
    double atByY = 0;
    auto side = [&](const AngleTarget& target, double sign) {
        if (target.kind == AngleTarget::Direction) {
            const int unknown = structure_.directionSets[target.index].unknown;
            result.unknowns[result.count] = {false, unknown};
            result.coefficients[result.count++] = sign;
            return sign * state.junction[unknown];
        }
        const PlanePoint to = coordinates(state, sheet, target.index);
        const double dx = to.x - at.x;
        const double dy = to.y - at.y;
        const double squared = dx * dx + dy * dy;
        addPartials(target.index, -sign * dy / squared, sign * dx / squared, result);
        atByX += sign * dy / squared;
        atByY -= sign * dx / squared;
        return sign * std::atan2(dy, dx);
    };
    result.computed = side(observation.forward, 1) + side(observation.back, -1);
    addPartials(observation.at, atByX, atByY, result);
    return result;
}

}  // namespace pelgor

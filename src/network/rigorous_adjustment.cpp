#include "network/rigorous_adjustment.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "network/junction_system.hpp"
#include "network/provisional_values.hpp"
#include "network/sheet_condensation.hpp"
#include "network/system_model.hpp"
#include "network/system_structure.hpp"
#include "traverse/weight_range.hpp"

namespace pelgor {

namespace {

constexpr double RadiansPerSecond = std::numbers::pi / (180 * 3600);
constexpr int MaxIterations = 10;
// Converged when no coordinate changes by more than this, metres, and no
// target direction by more than this over a kilometre.
constexpr double ConvergedChange = 1e-7;
constexpr double DirectionLever = 1000;

constexpr std::string_view Impossible = ": уравнивание системы невозможно";

std::string fileLine(const SystemSheet& sheet, const SheetName& name) {
    return "Лист " + sheet.file + ", строка " + std::to_string(name.line) + ": ";
}

std::optional<SystemRefusal> refuseInput(const TraverseSystem& system,
                                         const AdjustmentWeights& weights) {
    if (auto fault = weightsFault(weights)) {
        return SystemRefusal{*fault + std::string(Impossible)};
    }
    for (const auto& point : system.catalogue) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return SystemRefusal{"Координаты пункта " + point.name + " — не числа" +
                                 std::string(Impossible)};
        }
    }
    for (const auto& sheet : system.sheets) {
        const auto points = sheet.traversePoints();
        if (sheet.distances.size() + 1 != points.size()) {
            return SystemRefusal{"Лист " + sheet.file + ": число линий не равно числу станций + 1"};
        }
        const auto angle = [&](const MeasuredAngle& a, const SheetName& at) {
            return std::isfinite(decimalDegrees(a))
                       ? std::optional<SystemRefusal>{}
                       : SystemRefusal{fileLine(sheet, at) + "угол в точке " + at.name +
                                       " — не число" + std::string(Impossible)};
        };
        if (sheet.startOrientation) {
            if (auto refusal = angle(sheet.startAngle, sheet.start)) {
                return refusal;
            }
        }
        for (const auto& station : sheet.stations) {
            if (auto refusal = angle(station.angle, station.point)) {
                return refusal;
            }
        }
        if (sheet.endOrientation) {
            if (auto refusal = angle(sheet.endAngle, sheet.end)) {
                return refusal;
            }
        }
        for (std::size_t i = 0; i < sheet.distances.size(); ++i) {
            const double length = sheet.distances[i];
            const double sigma = weights.distanceA + weights.distancePpm * std::fabs(length) / 1000;
            const std::string leg = fileLine(sheet, *points[i]) + "линия " + points[i]->name +
                                    " – " + points[i + 1]->name;
            if (!(length > 0) || !std::isfinite(length)) {
                return SystemRefusal{leg + " должна иметь длину больше 0" +
                                     std::string(Impossible)};
            }
            if (auto fault = legSigmaFault(sigma)) {
                return SystemRefusal{leg + ": СКО " + *fault + std::string(Impossible)};
            }
        }
    }
    return std::nullopt;
}

SystemRefusal singularSheet(const TraverseSystem& system, int sheet) {
    return {"Система не определена: станции листа " + system.sheets[sheet].file +
            " не определяются его измерениями" + std::string(Impossible)};
}

SystemRefusal undetermined() {
    return {
        "Система не определена: положение узловых точек или направлений не следует из "
        "измерений" +
        std::string(Impossible)};
}

// The cofactors among the unknowns one sheet's observations touch.
class SheetCofactors {
  public:
    SheetCofactors(const SheetCondensation& condensed, const std::vector<double>& junctionBlock,
                   const std::vector<int>& position)
        : condensed_(condensed),
          block_(junctionBlock),
          position_(position),
          boundary_(condensed.reducedRhs.size()),
          innerInverse_(bandInverse(condensed.factor)),
          spread_(condensed.innerShift.size() * boundary_, 0.0) {
        // H = G Q_bb: how the junctions' uncertainty spreads into the chain.
        const std::size_t inner = condensed.innerShift.size();
        for (std::size_t i = 0; i < inner; ++i) {
            for (std::size_t a = 0; a < boundary_; ++a) {
                const double g = condensed.gain[i * boundary_ + a];
                for (std::size_t b = 0; b < boundary_; ++b) {
                    spread_[i * boundary_ + b] += g * block_[a * boundary_ + b];
                }
            }
        }
    }

    // Q_uu = N_uu⁻¹ + G Q_bb Gᵀ, Q_ub = −G Q_bb, Q_bb from the junctions.
    double operator()(Unknown a, Unknown b) const {
        if (!a.inner && !b.inner) {
            return block_[position_[a.index] * boundary_ + position_[b.index]];
        }
        if (!a.inner) {
            std::swap(a, b);
        }
        if (!b.inner) {
            return -spread_[a.index * boundary_ + position_[b.index]];
        }
        double value = innerInverse_.at(a.index, b.index);
        for (std::size_t k = 0; k < boundary_; ++k) {
            value += spread_[a.index * boundary_ + k] * condensed_.gain[b.index * boundary_ + k];
        }
        return value;
    }

  private:
    const SheetCondensation& condensed_;
    const std::vector<double>& block_;
    const std::vector<int>& position_;
    std::size_t boundary_;
    BandMatrix innerInverse_;
    std::vector<double> spread_;
};

class Adjuster {
  public:
    Adjuster(const TraverseSystem& system, const SystemStructure& structure,
             const AdjustmentWeights& weights)
        : system_(system),
          structure_(structure),
          weights_(weights),
          model_(system, structure, weights),
          position_(structure.junctionUnknowns, -1) {}

    SystemAdjustmentOutcome run(const ProvisionalValues& provisional) {
        state_ = model_.initialState(provisional);
        int iterations = 0;
        bool converged = false;
        while (!converged && iterations < MaxIterations) {
            ++iterations;
            if (auto refusal = condenseAll()) {
                return *refusal;
            }
            const JunctionSystem junctions(model_.sheets(), condensed_,
                                           structure_.junctionUnknowns);
            if (!junctions.factored()) {
                return undetermined();
            }
            const double change = step(junctions.solve());
            if (!std::isfinite(change)) {
                return undetermined();
            }
            converged = change < ConvergedChange;
        }
        if (!converged) {
            return SystemRefusal{
                "Уравнивание системы не сходится за " + std::to_string(MaxIterations) +
                " приближений (вероятно, в измерениях грубая ошибка)" + std::string(Impossible)};
        }
        // The cofactors at the solution.
        if (auto refusal = condenseAll()) {
            return *refusal;
        }
        const JunctionSystem junctions(model_.sheets(), condensed_, structure_.junctionUnknowns);
        if (!junctions.factored()) {
            return undetermined();
        }
        SystemAdjustment result;
        result.weights = weights_;
        result.iterations = iterations;
        result.degreesOfFreedom = model_.observationCount() - model_.unknownCount();
        if (result.degreesOfFreedom < 0) {
            return undetermined();
        }
        finish(result, junctions.inverseBlocks(model_.sheets()));
        return result;
    }

  private:
    const TraverseSystem& system_;
    const SystemStructure& structure_;
    AdjustmentWeights weights_;
    SystemModel model_;
    SystemState state_;
    std::vector<SheetCondensation> condensed_;
    std::vector<int> position_;

    void placeBoundary(int sheet) {
        const auto& boundary = model_.sheets()[sheet].boundary;
        for (std::size_t a = 0; a < boundary.size(); ++a) {
            position_[boundary[a]] = static_cast<int>(a);
        }
    }

    std::optional<SystemRefusal> condenseAll() {
        condensed_.clear();
        for (int s = 0; s < static_cast<int>(model_.sheets().size()); ++s) {
            placeBoundary(s);
            auto condensed = condenseSheet(model_, state_, s, position_);
            if (!condensed) {
                return singularSheet(system_, s);
            }
            condensed_.push_back(std::move(*condensed));
        }
        return std::nullopt;
    }

    // Applies the junctions' corrections and walks them back into every
    // chain; the largest change, metres.
    double step(const std::vector<double>& junction) {
        double change = 0;
        for (int d = 0; d < static_cast<int>(structure_.directionSets.size()); ++d) {
            const int unknown = structure_.directionSets[d].unknown;
            change = std::max(change, std::fabs(junction[unknown]) * DirectionLever);
        }
        for (const auto& point : structure_.points) {
            if (point.junction) {
                change = std::max({change, std::fabs(junction[point.unknown]),
                                   std::fabs(junction[point.unknown + 1])});
            }
        }
        for (std::size_t s = 0; s < model_.sheets().size(); ++s) {
            const auto& boundary = model_.sheets()[s].boundary;
            const auto& condensed = condensed_[s];
            auto& inner = state_.inner[s];
            for (std::size_t i = 0; i < inner.size(); ++i) {
                double delta = condensed.innerShift[i];
                for (std::size_t a = 0; a < boundary.size(); ++a) {
                    delta -= condensed.gain[i * boundary.size() + a] * junction[boundary[a]];
                }
                inner[i] += delta;
                change = std::max(change, std::fabs(delta));
            }
        }
        for (std::size_t j = 0; j < junction.size(); ++j) {
            state_.junction[j] += junction[j];
        }
        return change;
    }

    static void setPlane(AdjustedStation& point, const SheetCofactors& q, Unknown x) {
        const Unknown y{x.inner, x.index + 1};
        setPrecision(point, {q(x, x), q(y, y), q(x, y)});
    }

    void finish(SystemAdjustment& result, const std::vector<std::vector<double>>& blocks) {
        std::vector<AdjustedStation> byPoint(structure_.points.size());
        std::vector<double> angleW;
        std::vector<double> legW;
        double pvv = 0;
        for (int s = 0; s < static_cast<int>(model_.sheets().size()); ++s) {
            placeBoundary(s);
            const SheetModel& sheet = model_.sheets()[s];
            const SheetCofactors q(condensed_[s], blocks[s], position_);
            for (const auto& observation : sheet.observations) {
                const Linearised row = model_.linearise(state_, s, observation);
                double share = 0;  // p a Q aᵀ
                for (int a = 0; a < row.count; ++a) {
                    for (int b = 0; b < row.count; ++b) {
                        share += row.coefficients[a] * row.coefficients[b] *
                                 q(row.unknowns[a], row.unknowns[b]);
                    }
                }
                const double sigma = observation.sigma;
                const double v = residualAt(row, observation);
                pvv += (v / sigma) * (v / sigma);
                AdjustedObservation adjusted;
                adjusted.sigma = sigma;
                adjusted.r = std::clamp(1 - share / (sigma * sigma), 0.0, 1.0);
                adjusted.v = v;
                adjusted.w = adjusted.r > 1e-9 ? v / (sigma * std::sqrt(adjusted.r)) : 0;
                if (observation.kind == SystemObservation::Angle) {
                    SystemAngle angle{adjusted, s, observation.name};
                    angle.measured = observation.observed * 180 / std::numbers::pi;
                    angle.sigma = weights_.angle;
                    angle.v = v / RadiansPerSecond;
                    result.angles.push_back(std::move(angle));
                    angleW.push_back(adjusted.w);
                } else {
                    SystemLeg leg{adjusted, s, observation.name, observation.secondName};
                    leg.measured = observation.observed;
                    result.legs.push_back(std::move(leg));
                    legW.push_back(adjusted.w);
                }
            }
            for (int point : structure_.sheets[s].points) {
                const SystemPoint& p = structure_.points[point];
                if (p.kind == SystemPointKind::Known || !byPoint[point].name.empty()) {
                    continue;
                }
                AdjustedStation& adjusted = byPoint[point];
                adjusted.name = p.name;
                const PlanePoint at = model_.coordinates(state_, s, point);
                adjusted.x = at.x;
                adjusted.y = at.y;
                setPlane(adjusted, q,
                         p.junction ? Unknown{false, p.unknown}
                                    : Unknown{true, 2 * model_.innerIndex(point)});
            }
        }
        if (result.degreesOfFreedom > 0) {
            result.m0 = std::sqrt(pvv / result.degreesOfFreedom);
            result.m0Test = m0Test(*result.m0, result.degreesOfFreedom);
            result.blunder = blunderGroup(angleW, legW);
        } else {
            for (auto& angle : result.angles) {
                angle.r = angle.w = 0;
            }
            for (auto& leg : result.legs) {
                leg.r = leg.w = 0;
            }
        }
        for (int point : structure_.nodal) {
            result.nodal.push_back(structure_.points[point].name);
            result.points.push_back(byPoint[point]);
        }
        for (const auto& sheet : structure_.sheets) {
            for (std::size_t k = 1; k + 1 < sheet.points.size(); ++k) {
                result.points.push_back(byPoint[sheet.points[k]]);
            }
        }
        for (std::size_t i = 0; i < result.points.size(); ++i) {
            if (!result.weakest || result.points[i].m > result.points[*result.weakest].m) {
                result.weakest = i;
            }
        }
    }
};

}  // namespace

SystemAdjustmentOutcome adjustSystem(const TraverseSystem& system,
                                     const AdjustmentWeights& weights) {
    auto structure = analyseSystem(system);
    if (auto* refusal = std::get_if<SystemRefusal>(&structure)) {
        return *refusal;
    }
    return adjustSystem(system, std::get<SystemStructure>(structure), weights);
}

SystemAdjustmentOutcome adjustSystem(const TraverseSystem& system, const SystemStructure& structure,
                                     const AdjustmentWeights& weights) {
    if (auto refusal = refuseInput(system, weights)) {
        return *refusal;
    }
    const auto provisional = provisionalValues(system, structure);
    if (const auto* refusal = std::get_if<SystemRefusal>(&provisional)) {
        return *refusal;
    }
    return Adjuster(system, structure, weights).run(std::get<ProvisionalValues>(provisional));
}

}  // namespace pelgor

#include "gsi/limits.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "core/number_format.hpp"

namespace pelgor::gsi {

namespace {

std::string seconds(double value) {
    return formatFixed(value, 1) + "\"";
}

std::string metres(double value) {
    return formatFixed(value, 3) + " м";
}

// Whether a value is beyond its limit as the protocol shows it: 20.04″
// shown as 20.0″ is within a limit of 20″.
bool beyond(double value, double limit, int decimals) {
    const std::string shown = formatFixed(value, decimals);
    double rounded = 0;
    std::from_chars(shown.data(), shown.data() + shown.size(), rounded);
    return std::abs(rounded) > limit;
}

}  // namespace

std::string LimitExcess::message() const {
    const std::string where =
        "станция " + setup + ", пункт " + target + ", прием " + std::to_string(set) + ": ";
    switch (kind) {
        case Kind::Collimation:
            return "Превышен допуск: " + where + "коллимационная ошибка " + seconds(value) +
                   ", допуск " + seconds(limit);
        case Kind::IndexError:
            return "Превышен допуск: " + where + "место зенита " + seconds(value) + ", допуск " +
                   seconds(limit);
        case Kind::Spread:
            return "Превышен допуск: станция " + setup + ", угол " + target +
                   ": расхождение приемов " + seconds(value) + ", допуск " + seconds(limit);
        case Kind::LegDifference:
            return "Превышен допуск: линия " + setup + " – " + target +
                   ": расстояния с двух концов расходятся на " + metres(value) + ", допуск " +
                   metres(limit);
    }
    return {};
}

std::vector<LimitExcess> limitExcesses(const GsiTraverse& traverse, const GsiLimits& limits) {
    using Kind = LimitExcess::Kind;
    std::vector<LimitExcess> excesses;
    for (std::size_t i = 0; i < traverse.points.size(); ++i) {
        const ChainPoint& point = traverse.points[i];
        const std::string& station = point.station;
        for (const SetupReduction& setup : point.occupations) {
            for (const TargetReduction& target : setup.targets) {
                for (std::size_t k = 0; k < target.sets.size(); ++k) {
                    const TargetSet& set = target.sets[k];
                    const std::size_t number = target.firstSet + k;
                    if (set.collimation && beyond(*set.collimation, limits.collimation, 1)) {
                        excesses.push_back({Kind::Collimation, station, target.target, number,
                                            *set.collimation, limits.collimation});
                    }
                    if (set.indexError && beyond(*set.indexError, limits.indexError, 1)) {
                        excesses.push_back({Kind::IndexError, station, target.target, number,
                                            *set.indexError, limits.indexError});
                    }
                }
            }
        }
        if (point.angle && beyond(point.angle->spread, limits.spread, 1)) {
            excesses.push_back({Kind::Spread, station, *point.back + " – " + *point.forward, 0,
                                point.angle->spread, limits.spread});
        }
        if (i < traverse.legs.size()) {
            const ChainLeg& leg = traverse.legs[i];
            const std::optional<double> difference = leg.difference();
            if (difference && beyond(*difference, limits.legDifference, 3)) {
                excesses.push_back(
                    {Kind::LegDifference, leg.from, leg.to, 0, *difference, limits.legDifference});
            }
        }
    }
    return excesses;
}

}  // namespace pelgor::gsi

#include "gsi/traverse_chain.hpp"

#include <algorithm>

#include "core/text.hpp"

namespace pelgor::gsi {

namespace {

std::string setupNamed(const SetupReduction& setup) {
    return "Станция " + setup.station + " (строка " + std::to_string(setup.line) + " файла GSI)";
}

bool isSetup(const std::vector<Setup>& setups, const std::string& name) {
    return std::any_of(setups.begin(), setups.end(),
                       [&](const Setup& setup) { return setup.station == name; });
}

bool hasCircleReading(const TargetReduction& target) {
    return !target.sets.empty();
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// The orientation point of an end setup: the one the user named, else the
// only target with a circle reading that is no setup; nothing when there is
// none (the end is given by coordinates only).
std::optional<std::string> orientationOf(const SetupReduction& setup, const std::string& neighbour,
                                         const std::vector<Setup>& setups,
                                         const std::optional<std::string>& named,
                                         OrientationChoice::End end) {
    const bool atStart = end == OrientationChoice::End::Start;
    const std::string which = atStart ? "начала" : "конца";
    if (named) {
        const TargetReduction* target = setup.target(*named);
        if (*named == neighbour || !target || !hasCircleReading(*target)) {
            throw GsiRefusal(setupNamed(setup) +
                             ": нет отсчетов по горизонтальному кругу на пункт " + *named +
                             ", названный ориентирным пунктом " + which + " хода" +
                             (*named == neighbour ? " (это соседняя станция хода)" : ""));
        }
        return named;
    }
    std::vector<std::string> candidates;
    for (const TargetReduction& target : setup.targets) {
        if (hasCircleReading(target) && !isSetup(setups, target.target)) {
            candidates.push_back(target.target);
        }
    }
    if (candidates.size() > 1) {
        throw OrientationChoice(setupNamed(setup) + ", " + (atStart ? "первая" : "последняя") +
                                    " в ходе: измерены направления на несколько пунктов, которые "
                                    "не являются станциями (" +
                                    joined(candidates) + "). Укажите ориентирный пункт " + which +
                                    " хода",
                                end, candidates);
    }
    return candidates.empty() ? std::nullopt : std::optional(candidates.front());
}

const TargetReduction& neighbourTarget(const SetupReduction& setup, const std::string& neighbour,
                                       std::string_view which) {
    const TargetReduction* target = setup.target(neighbour);
    if (!target) {
        throw GsiRefusal(setupNamed(setup) + ": нет измерений на " + std::string(which) +
                         " станцию " + neighbour +
                         ". Постановки прибора в файле не образуют ход (станция за станцией по "
                         "порядку записи)");
    }
    return *target;
}

std::optional<SetAngle> angleAt(const SetupReduction& setup, const std::string& back,
                                const std::string& forward) {
    const TargetReduction* backTarget = setup.target(back);
    const TargetReduction* forwardTarget = setup.target(forward);
    for (const TargetReduction* target : {backTarget, forwardTarget}) {
        if (!hasCircleReading(*target)) {
            throw GsiRefusal(setupNamed(setup) +
                             ": нет отсчетов по горизонтальному кругу на пункт " + target->target +
                             ", угол на станции не измерен");
        }
    }
    return angleBetween(*backTarget, *forwardTarget);
}

void requireSheetName(const std::string& name, const SetupReduction& where) {
    if (name.size() > NameFieldBytes) {
        throw GsiRefusal(setupNamed(where) + ": имя пункта " + name + " длиннее " +
                         std::to_string(NameFieldBytes) + " знаков, в ведомости ему нет места");
    }
}

ChainLeg legBetween(const SetupReduction& from, const SetupReduction& to) {
    ChainLeg leg{from.station, to.station, from.target(to.station)->meanDistance(),
                 to.target(from.station)->meanDistance()};
    if (leg.fromStart && leg.fromEnd) {
        leg.length = (*leg.fromStart + *leg.fromEnd) / 2;
    } else if (leg.fromStart || leg.fromEnd) {
        leg.length = leg.fromStart ? *leg.fromStart : *leg.fromEnd;
    } else {
        throw GsiRefusal("Линия " + from.station + " – " + to.station +
                         ": расстояние не измерено ни на станции " + from.station + " (строка " +
                         std::to_string(from.line) + " файла GSI), ни на станции " + to.station +
                         " (строка " + std::to_string(to.line) + ")");
    }
    return leg;
}

}  // namespace

std::optional<double> ChainLeg::difference() const {
    if (fromStart && fromEnd) {
        return *fromStart - *fromEnd;
    }
    return std::nullopt;
}

GsiTraverse chainSetups(const std::vector<Setup>& setups, const ChainOptions& options) {
    if (setups.size() < 2) {
        throw GsiRefusal("В файле GSI " + std::to_string(setups.size()) +
                         " постановок прибора на станции, а для хода нужны хотя бы две: в его "
                         "начальной и конечной точках");
    }
    GsiTraverse traverse;
    for (const Setup& setup : setups) {
        traverse.points.push_back({reduceSetup(setup), std::nullopt, std::nullopt, std::nullopt});
    }
    const std::size_t last = traverse.points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        ChainPoint& point = traverse.points[i];
        requireSheetName(point.reduction.station, point.reduction);
        if (i > 0) {
            point.back = traverse.points[i - 1].reduction.station;
            neighbourTarget(point.reduction, *point.back, "предыдущую");
        }
        if (i < last) {
            point.forward = traverse.points[i + 1].reduction.station;
            neighbourTarget(point.reduction, *point.forward, "следующую");
        }
    }
    ChainPoint& first = traverse.points.front();
    traverse.startOrientation =
        orientationOf(first.reduction, *first.forward, setups, options.startOrientation,
                      OrientationChoice::End::Start);
    first.back = traverse.startOrientation;
    ChainPoint& lastPoint = traverse.points.back();
    traverse.endOrientation = orientationOf(lastPoint.reduction, *lastPoint.back, setups,
                                            options.endOrientation, OrientationChoice::End::End);
    lastPoint.forward = traverse.endOrientation;
    if (traverse.points.size() == 2 && !(traverse.startOrientation && traverse.endOrientation)) {
        throw GsiRefusal(
            "Ход из двух постановок прибора, " + first.reduction.station + " и " +
            lastPoint.reduction.station +
            ", без станций между ними возможен только с ориентирными пунктами на обоих концах");
    }
    for (ChainPoint& point : traverse.points) {
        for (const auto& name : {point.back, point.forward}) {
            if (name) {
                requireSheetName(*name, point.reduction);
            }
        }
        if (point.back && point.forward) {
            point.angle = angleAt(point.reduction, *point.back, *point.forward);
        }
    }
    for (std::size_t i = 0; i < last; ++i) {
        traverse.legs.push_back(
            legBetween(traverse.points[i].reduction, traverse.points[i + 1].reduction));
    }
    return traverse;
}

}  // namespace pelgor::gsi

#include "gsi/traverse_chain.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "files/normalization_text.hpp"

namespace pelgor::gsi {

namespace {

using NameSet = std::unordered_set<std::string_view>;

constexpr std::size_t NamedReadings = 5;  // a refusal names this many, then counts the rest

std::string setupNamed(const SetupReduction& setup) {
    return "Станция " + setup.station + " (строка " + std::to_string(setup.line) + " файла)";
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

std::string listed(const std::vector<std::string>& items) {
    std::vector<std::string> shown(items.begin(),
                                   items.begin() + std::min(items.size(), NamedReadings));
    std::string text = joined(shown);
    if (items.size() > NamedReadings) {
        text += " и еще " + std::to_string(items.size() - NamedReadings);
    }
    return text;
}

bool hasCircleReading(const TargetReduction& target) {
    return !target.sets.empty();
}

// The setups of one station, each index into the file's setups.
struct Station {
    std::string name;
    std::vector<std::size_t> setups;
};

class Chainer {
  public:
    Chainer(raw::Survey& survey, const ChainOptions& options)
        : options_(options),
          routeGiven_(!options.route.empty()),
          readingsBeforeFirstSetup_(survey.readingsBeforeFirstSetup),
          firstLineBeforeSetup_(survey.firstLineBeforeSetup) {
        reductions_.reserve(survey.setups.size());
        for (raw::Setup& setup : survey.setups) {
            const auto [slot, added] = stationOf_.try_emplace(setup.station, stations_.size());
            if (added) {
                stations_.push_back({setup.station, {}});
            }
            stations_[slot->second].setups.push_back(reductions_.size());
            reductions_.push_back(reduceSetup(setup));
            // Reduced, the readings are let go at once: a long traverse would
            // otherwise be held twice.
            std::vector<raw::Reading>().swap(setup.readings);
        }
    }

    GsiTraverse chain();

  private:
    std::vector<const Station*> routeStations();
    void refuseNonNeighbours(const std::vector<const Station*>& route);
    bool reads(const Station& station, const std::string& target) const;
    std::optional<std::string> orientationOf(const Station& station, const std::string& neighbour,
                                             OrientationChoice::End end) const;
    void finish(ChainPoint& point, const Station& station);

    bool isSetup(std::string_view name) const { return stationOf_.count(name) > 0; }
    // A target that may orient an end: not a station of the traverse.
    bool isCandidate(std::string_view name) const {
        return routeGiven_ ? onRoute_.count(name) == 0 : !isSetup(name);
    }

    const ChainOptions& options_;
    bool routeGiven_;
    std::size_t readingsBeforeFirstSetup_;
    std::size_t firstLineBeforeSetup_;
    std::vector<SetupReduction> reductions_;
    std::vector<Station> stations_;  // in the order of their first setup
    std::unordered_map<std::string_view, std::size_t> stationOf_;
    NameSet onRoute_;
};

std::vector<const Station*> Chainer::routeStations() {
    std::vector<const Station*> route;
    if (!routeGiven_) {
        for (const Station& station : stations_) {
            route.push_back(&station);
            onRoute_.insert(station.name);
        }
        return route;
    }
    for (const std::string& name : options_.route) {
        const auto found = stationOf_.find(name);
        if (found == stationOf_.end()) {
            throw raw::RawRefusal("Станция " + name +
                                  " из списка станций хода не является постановкой прибора в "
                                  "файле");
        }
        if (!onRoute_.insert(found->first).second) {
            throw raw::RawRefusal("Станция " + name + " названа в списке станций хода дважды");
        }
        route.push_back(&stations_[found->second]);
    }
    return route;
}

// Without a route the setups must read no setup but their neighbours: a
// reading across the chain means a network (or a station occupied again out
// of order), whose traverse only the user can name.
void Chainer::refuseNonNeighbours(const std::vector<const Station*>& route) {
    std::vector<std::string> readings;
    std::optional<std::string> reoccupied;
    for (std::size_t i = 0; i < route.size(); ++i) {
        const Station& station = *route[i];
        for (const std::size_t index : station.setups) {
            for (const TargetReduction& target : reductions_[index].targets) {
                const bool neighbour =
                    (i > 0 && target.target == route[i - 1]->name) ||
                    (i + 1 < route.size() && target.target == route[i + 1]->name);
                if (neighbour || target.target == station.name || !isSetup(target.target)) {
                    continue;
                }
                const Station& other = stations_[stationOf_.at(target.target)];
                readings.push_back(station.name + " – " + target.target + " в строке " +
                                   std::to_string(target.line));
                if (!reoccupied && (station.setups.size() > 1 || other.setups.size() > 1)) {
                    reoccupied = station.setups.size() > 1 ? station.name : other.name;
                }
            }
        }
    }
    if (readings.empty()) {
        return;
    }
    std::vector<std::string> order;
    for (const Station& station : stations_) {
        order.push_back(station.name);
    }
    std::string message;
    if (reoccupied) {
        const Station& station = stations_[stationOf_.at(*reoccupied)];
        std::vector<std::string> lines;
        for (const std::size_t index : station.setups) {
            lines.push_back(std::to_string(reductions_[index].line));
        }
        message = "Прибор ставился на станцию " + station.name + " " +
                  std::to_string(station.setups.size()) + " раза (строки " + joined(lines) +
                  " файла), и измерения с этих постановок не читаются как приемы одних "
                  "углов: измерены станции, не соседние в ходе (" +
                  listed(readings) + "). Укажите станции хода по порядку";
    } else {
        message =
            "Постановки прибора образуют сеть, а не один ход по порядку записи: измерены "
            "станции, не соседние в ходе (" +
            listed(readings) + "). Укажите станции хода по порядку";
    }
    throw RouteChoice(message, order);
}

bool Chainer::reads(const Station& station, const std::string& name) const {
    return std::any_of(station.setups.begin(), station.setups.end(), [&](std::size_t index) {
        return reductions_[index].target(name) != nullptr;
    });
}

// The orientation point of an end station: the one the user named, else the
// only target with a circle reading that is no station of the traverse;
// nothing when there is none (the end is given by coordinates only).
std::optional<std::string> Chainer::orientationOf(const Station& station,
                                                  const std::string& neighbour,
                                                  OrientationChoice::End end) const {
    const bool atStart = end == OrientationChoice::End::Start;
    const std::string which = atStart ? "начала" : "конца";
    const SetupReduction& first = reductions_[station.setups.front()];
    const std::optional<std::string>& named =
        atStart ? options_.startOrientation : options_.endOrientation;
    std::vector<std::string> candidates;
    NameSet seen;
    for (const std::size_t index : station.setups) {
        for (const TargetReduction& target : reductions_[index].targets) {
            if (hasCircleReading(target) && target.target != neighbour &&
                (named ? target.target == *named : isCandidate(target.target)) &&
                seen.insert(target.target).second) {
                candidates.push_back(target.target);
            }
        }
    }
    if (named) {
        if (candidates.empty()) {
            throw raw::RawRefusal(setupNamed(first) +
                                  ": нет отсчетов по горизонтальному кругу на пункт " + *named +
                                  ", названный ориентирным пунктом " + which + " хода" +
                                  (*named == neighbour ? " (это соседняя станция хода)" : ""));
        }
        return named;
    }
    if (candidates.size() > 1) {
        throw OrientationChoice(setupNamed(first) + ", " + (atStart ? "первая" : "последняя") +
                                    " в ходе: измерены направления на несколько пунктов, которые "
                                    "не являются станциями (" +
                                    joined(candidates) + "). Укажите ориентирный пункт " + which +
                                    " хода",
                                end, candidates);
    }
    return candidates.empty() ? std::nullopt : std::optional(candidates.front());
}

// The sheet's normalization and the catalogue take the names the same way.
void requireSheetName(const std::string& name, const SetupReduction& where) {
    if (name.size() > NameFieldBytes) {
        throw raw::RawRefusal(setupNamed(where) + ": имя пункта " + name + " длиннее " +
                              std::to_string(NameFieldBytes) +
                              " знаков, в ведомости ему нет места");
    }
    if (!CatalogueHoldsName(name)) {
        throw raw::RawRefusal(setupNamed(where) + ": " + invalidNameMessage(name));
    }
}

[[noreturn]] void refuseUnmeasured(const SetupReduction& setup, const std::string& neighbour,
                                   std::string_view which, bool routeGiven) {
    throw raw::RawRefusal(setupNamed(setup) + ": нет измерений на " + std::string(which) +
                          " станцию " + neighbour +
                          (routeGiven ? ". Постановки прибора не образуют ход по списку станций"
                                      : ". Постановки прибора в файле не образуют ход (станция за "
                                        "станцией по порядку записи)"));
}

// The angle from every setup over the station that read both targets, each
// setup keeping only its back and forward targets; the others are counted.
void Chainer::finish(ChainPoint& point, const Station& station) {
    std::vector<SetAngle> angles;
    std::size_t backSets = 0;
    std::size_t forwardSets = 0;
    for (const std::size_t index : station.setups) {
        SetupReduction& setup = reductions_[index];
        if (point.back && point.forward) {
            const TargetReduction* back = setup.target(*point.back);
            const TargetReduction* forward = setup.target(*point.forward);
            if (back && forward) {
                if (const std::optional<SetAngle> angle = angleBetween(*back, *forward)) {
                    angles.push_back(*angle);
                }
            }
        }
        const auto unused = [&](const TargetReduction& target) {
            return target.target != point.back && target.target != point.forward;
        };
        for (const TargetReduction& target : setup.targets) {
            if (unused(target)) {
                ++(isSetup(target.target) && target.target != station.name ? point.otherSetupsRead
                                                                           : point.sideShots);
            }
        }
        setup.targets.erase(std::remove_if(setup.targets.begin(), setup.targets.end(), unused),
                            setup.targets.end());
        for (TargetReduction& target : setup.targets) {
            std::size_t& sets = target.target == point.back ? backSets : forwardSets;
            target.firstSet = sets + 1;
            sets += target.sets.size();
        }
        point.occupations.push_back(std::move(setup));
    }
    if (point.back && point.forward && angles.empty()) {
        const bool backRead =
            std::any_of(point.occupations.begin(), point.occupations.end(), [&](const auto& setup) {
                const TargetReduction* back = setup.target(*point.back);
                return back && hasCircleReading(*back);
            });
        throw raw::RawRefusal(setupNamed(point.occupations.front()) +
                              ": нет отсчетов по горизонтальному кругу на пункт " +
                              (backRead ? *point.forward : *point.back) +
                              ", угол на станции не измерен");
    }
    if (!angles.empty()) {
        point.angle = pooledAngle(angles);
    }
}

// A leg's distances from every setup at either end, together.
ChainLeg legBetween(const ChainPoint& from, const ChainPoint& to) {
    ChainLeg leg{from.station, to.station, std::nullopt, std::nullopt, 0, {}, {}};
    const auto measured = [](const ChainPoint& at, const std::string& towards,
                             std::vector<LegEndHeights>& heights) -> std::optional<double> {
        double sum = 0;
        std::size_t count = 0;
        for (const SetupReduction& setup : at.occupations) {
            const TargetReduction* target = setup.target(towards);
            if (!target) {
                continue;
            }
            for (const DistanceReading& distance : target->distances) {
                sum += distance.horizontal;
                ++count;
            }
            heights.push_back({setup.line, target->zenith, target->slopeDistance,
                               setup.instrumentHeight, target->targetHeight});
        }
        return count ? std::optional(sum / static_cast<double>(count)) : std::nullopt;
    };
    leg.fromStart = measured(from, to.station, leg.heightsAtStart);
    leg.fromEnd = measured(to, from.station, leg.heightsAtEnd);
    if (leg.fromStart && leg.fromEnd) {
        leg.length = (*leg.fromStart + *leg.fromEnd) / 2;
    } else if (leg.fromStart || leg.fromEnd) {
        leg.length = leg.fromStart ? *leg.fromStart : *leg.fromEnd;
    }
    if (leg.fromStart || leg.fromEnd) {
        // A sight along the plumb line (zenith angle 0° or 180°) has no
        // horizontal length; the sheet holds millimetres.
        if (!(leg.length >= 0.0005)) {
            throw raw::RawRefusal("Линия " + from.station + " – " + to.station +
                                  ": горизонтальное проложение " + formatFixed(leg.length, 3) +
                                  " м, линии хода такой длины не бывает");
        }
    } else {
        const SetupReduction& start = from.occupations.front();
        const SetupReduction& end = to.occupations.front();
        throw raw::RawRefusal("Линия " + from.station + " – " + to.station +
                              ": расстояние не измерено ни на станции " + from.station +
                              " (строка " + std::to_string(start.line) + " файла), ни на станции " +
                              to.station + " (строка " + std::to_string(end.line) + ")");
    }
    return leg;
}

GsiTraverse Chainer::chain() {
    if (stations_.size() < 2) {
        throw raw::RawRefusal("В файле " + std::to_string(reductions_.size()) +
                              " постановок прибора на станции, а для хода нужны хотя бы две: в его "
                              "начальной и конечной точках");
    }
    const std::vector<const Station*> route = routeStations();
    if (route.size() < 2) {
        throw raw::RawRefusal("В списке станций хода " + std::to_string(route.size()) +
                              ", а нужны хотя бы две: начальная и конечная точки хода");
    }
    if (!routeGiven_) {
        refuseNonNeighbours(route);
    }
    GsiTraverse traverse;
    traverse.points.resize(route.size());
    const std::size_t last = route.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const Station& station = *route[i];
        ChainPoint& point = traverse.points[i];
        point.station = station.name;
        const SetupReduction& first = reductions_[station.setups.front()];
        requireSheetName(station.name, first);
        if (i > 0) {
            point.back = route[i - 1]->name;
            if (!reads(station, *point.back)) {
                refuseUnmeasured(first, *point.back, "предыдущую", routeGiven_);
            }
        }
        if (i < last) {
            point.forward = route[i + 1]->name;
            if (!reads(station, *point.forward)) {
                refuseUnmeasured(first, *point.forward, "следующую", routeGiven_);
            }
        }
    }
    ChainPoint& start = traverse.points.front();
    traverse.startOrientation =
        orientationOf(*route.front(), *start.forward, OrientationChoice::End::Start);
    start.back = traverse.startOrientation;
    ChainPoint& end = traverse.points.back();
    traverse.endOrientation = orientationOf(*route.back(), *end.back, OrientationChoice::End::End);
    end.forward = traverse.endOrientation;
    const SetupReduction& startSetup = reductions_[route.front()->setups.front()];
    const SetupReduction& endSetup = reductions_[route.back()->setups.front()];
    if (traverse.points.size() == 2 && !(traverse.startOrientation && traverse.endOrientation)) {
        throw raw::RawRefusal(
            "Ход из двух постановок прибора, " + start.station + " и " + end.station +
            ", без станций между ними возможен только с ориентирными пунктами на обоих концах");
    }
    for (const auto& [name, where] : {std::pair(traverse.startOrientation, &startSetup),
                                      std::pair(traverse.endOrientation, &endSetup)}) {
        if (name) {
            requireSheetName(*name, *where);
        }
    }
    for (std::size_t i = 0; i <= last; ++i) {
        finish(traverse.points[i], *route[i]);
    }
    for (std::size_t i = 0; i < last; ++i) {
        traverse.legs.push_back(legBetween(traverse.points[i], traverse.points[i + 1]));
    }
    for (const Station& station : stations_) {
        if (!onRoute_.count(station.name)) {
            traverse.setupsOffRoute += station.setups.size();
        }
    }
    traverse.readingsBeforeFirstSetup = readingsBeforeFirstSetup_;
    traverse.firstLineBeforeSetup = firstLineBeforeSetup_;
    return traverse;
}

}  // namespace

GsiTraverse chainSetups(raw::Survey survey, const ChainOptions& options) {
    return Chainer(survey, options).chain();
}

std::optional<double> ChainLeg::difference() const {
    if (fromStart && fromEnd) {
        return *fromStart - *fromEnd;
    }
    return std::nullopt;
}

}  // namespace pelgor::gsi

#include "gsi/protocol.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_set>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "gsi/angle_text.hpp"

namespace pelgor::gsi {

namespace {

constexpr std::string_view Excess = "  <<< превышен допуск";
constexpr std::string_view Missing = "-";

// The text right-aligned in `width` characters (not bytes: the headers are
// Cyrillic, the figures below them ASCII).
std::string column(std::string_view text, std::size_t width) {
    const std::size_t length = utf8Length(text);
    return std::string(length < width ? width - length : 0, ' ') + std::string(text);
}

std::string angleOr(const std::optional<double>& degrees) {
    return degrees ? angleText(*degrees) : std::string(Missing);
}

std::string figureOr(const std::optional<double>& value, int decimals) {
    return value ? formatFixed(*value, decimals) : std::string(Missing);
}

std::string seconds(double value) {
    return formatFixed(value, 1) + "\"";
}

std::string metres(double value) {
    return formatFixed(value, 3) + " м";
}

// The readings beyond their limits, found by what a protocol line shows in
// constant time: a traverse may have as many as it has readings.
class Marks {
  public:
    explicit Marks(const std::vector<LimitExcess>& excesses) {
        for (const LimitExcess& excess : excesses) {
            keys_.insert(key(excess.kind, excess.setup, excess.target, excess.set));
        }
    }

    bool has(LimitExcess::Kind kind, std::string_view setup, std::string_view target,
             std::size_t set) const {
        return keys_.count(key(kind, setup, target, set)) > 0;
    }

  private:
    static std::string key(LimitExcess::Kind kind, std::string_view setup, std::string_view target,
                           std::size_t set) {
        return std::to_string(static_cast<int>(kind)) + '\n' + std::string(setup) + '\n' +
               std::string(target) + '\n' + std::to_string(set);
    }

    std::unordered_set<std::string> keys_;
};

class Protocol {
  public:
    Protocol(const GsiTraverse& traverse, const std::vector<LimitExcess>& excesses,
             const ProtocolSink& put)
        : traverse_(traverse), marks_(excesses), put_(put) {}

    void add(std::string_view line) {
        buffer_.append(line);
        buffer_.append("\r\n");
        if (buffer_.size() >= FlushBytes) {
            flush();
        }
    }

    // Hands on what is buffered; called once more after the last line.
    void flush() {
        put_(buffer_);
        buffer_.clear();
    }

    void setup(const ChainPoint& point);
    void legs();

  private:
    // The lines go on in pieces of about this size: the protocol of 100,000
    // setups is some 100 MB, more than it is worth holding.
    static constexpr std::size_t FlushBytes = 1 << 16;

    void directions(const SetupReduction& setup);
    void distances(const SetupReduction& setup);
    void angle(const ChainPoint& point);

    const GsiTraverse& traverse_;
    Marks marks_;
    const ProtocolSink& put_;
    std::string buffer_;
};

void Protocol::setup(const ChainPoint& point) {
    for (const SetupReduction& setup : point.occupations) {
        std::string heading =
            "Станция " + setup.station + " (строка " + std::to_string(setup.line) + " файла)";
        if (setup.instrumentHeight) {
            heading += ", высота прибора " + metres(*setup.instrumentHeight);
        }
        add(heading);
        directions(setup);
        distances(setup);
    }
    angle(point);
    if (point.sideShots > 0) {
        add("Съемочных пикетов: " + std::to_string(point.sideShots) + " (в ведомость не входят)");
    }
    if (point.otherSetupsRead > 0) {
        add("Измерено станций вне хода: " + std::to_string(point.otherSetupsRead) +
            " (в ведомость не входят)");
    }
    add("");
}

void Protocol::directions(const SetupReduction& setup) {
    add(column("Пункт", 8) + column("Прием", 6) + column("Круг I", 13) + column("Круг II", 13) +
        column("Среднее", 13) + column("c,\"", 8) + column("МЗ,\"", 8));
    for (const TargetReduction& target : setup.targets) {
        for (std::size_t k = 0; k < target.sets.size(); ++k) {
            const TargetSet& set = target.sets[k];
            const std::size_t number = target.firstSet + k;
            std::string line =
                column(target.target, 8) + column(std::to_string(number), 6) +
                column(
                    angleOr(set.faceLeft ? std::optional(set.faceLeft->horizontal) : std::nullopt),
                    13) +
                column(angleOr(set.faceRight ? std::optional(set.faceRight->horizontal)
                                             : std::nullopt),
                       13) +
                column(angleText(set.direction), 13) + column(figureOr(set.collimation, 1), 8) +
                column(figureOr(set.indexError, 1), 8);
            if (marks_.has(LimitExcess::Kind::Collimation, setup.station, target.target, number) ||
                marks_.has(LimitExcess::Kind::IndexError, setup.station, target.target, number)) {
                line += Excess;
            }
            add(line);
        }
    }
}

void Protocol::distances(const SetupReduction& setup) {
    bool headed = false;
    for (const TargetReduction& target : setup.targets) {
        if (target.distances.empty()) {
            continue;
        }
        if (!headed) {
            add(column("Пункт", 8) + column("Строка", 8) + column("Наклонное", 13) +
                column("Зенитный угол", 15) + column("Горизонтальное", 16));
            headed = true;
        }
        for (const DistanceReading& distance : target.distances) {
            add(column(target.target, 8) + column(std::to_string(distance.line), 8) +
                column(figureOr(distance.slope, 3), 13) +
                column(angleOr(distance.slope ? distance.zenith : std::nullopt), 15) +
                column(formatFixed(distance.horizontal, 3), 16));
        }
        add(column(target.target, 8) + column("среднее", 8) +
            column(formatFixed(*target.meanDistance(), 3), 44));
    }
}

void Protocol::angle(const ChainPoint& point) {
    if (!point.angle) {
        add("Угла на станции нет: " + std::string(point.back ? "конец" : "начало") +
            " хода задан координатами пункта " + point.station);
        return;
    }
    const SetAngle& angle = *point.angle;
    add("Угол " + *point.back + " – " + *point.forward + " (от заднего пункта к переднему)");
    for (std::size_t k = 0; k < angle.sets.size(); ++k) {
        add(column("прием " + std::to_string(k + 1), 14) + column(angleText(angle.sets[k]), 13));
    }
    std::string mean = column("среднее", 14) + column(angleText(angle.mean), 13) +
                       "   расхождение приемов " + seconds(angle.spread);
    if (marks_.has(LimitExcess::Kind::Spread, point.station, *point.back + " – " + *point.forward,
                   0)) {
        mean += Excess;
    }
    add(mean);
    if (angle.backSets != angle.forwardSets) {
        add("Приемов на " + *point.back + ": " + std::to_string(angle.backSets) + ", на " +
            *point.forward + ": " + std::to_string(angle.forwardSets) + "; взяты первые " +
            std::to_string(angle.sets.size()));
    }
}

void Protocol::legs() {
    add("Линии хода");
    add(column("От", 8) + column("До", 8) + column("Прямо", 12) + column("Обратно", 12) +
        column("Среднее", 12) + column("Разность", 10));
    for (const ChainLeg& leg : traverse_.legs) {
        std::string line =
            column(leg.from, 8) + column(leg.to, 8) + column(figureOr(leg.fromStart, 3), 12) +
            column(figureOr(leg.fromEnd, 3), 12) + column(formatFixed(leg.length, 3), 12) +
            column(figureOr(leg.difference(), 3), 10);
        if (marks_.has(LimitExcess::Kind::LegDifference, leg.from, leg.to, 0)) {
            line += Excess;
        }
        add(line);
    }
}

std::string endText(const std::optional<std::string>& orientation, std::string_view point) {
    return orientation ? "ориентирный пункт " + *orientation
                       : "без ориентирного пункта, по координатам пункта " + std::string(point);
}

}  // namespace

void writeProtocol(const ProtocolHeading& heading, const GsiTraverse& traverse,
                   const GsiLimits& limits, const std::vector<LimitExcess>& excesses,
                   const ProtocolSink& put) {
    Protocol protocol(traverse, excesses, put);
    protocol.add("Протокол импорта измерений из файла " + std::string(heading.fileName) +
                 " (формат " + std::string(heading.formatName) + ")");
    protocol.add("Допуски: коллимационная ошибка " + seconds(limits.collimation) +
                 ", место зенита " + seconds(limits.indexError) + ", расхождение приемов " +
                 seconds(limits.spread) + ", расхождение линии с двух концов " +
                 metres(limits.legDifference));
    std::string chain;
    for (const ChainPoint& point : traverse.points) {
        chain += (chain.empty() ? "" : " – ") + point.station;
    }
    protocol.add("Ход: " + chain);
    protocol.add("Начало хода: " +
                 endText(traverse.startOrientation, traverse.points.front().station));
    protocol.add("Конец хода: " + endText(traverse.endOrientation, traverse.points.back().station));
    if (traverse.readingsBeforeFirstSetup > 0) {
        protocol.add("Измерений до первой постановки прибора: " +
                     std::to_string(traverse.readingsBeforeFirstSetup) + " (первое в строке " +
                     std::to_string(traverse.firstLineBeforeSetup) +
                     " файла; станция, с которой они выполнены, не записана, в ведомость не "
                     "входят)");
    }
    if (traverse.setupsOffRoute > 0) {
        protocol.add("Постановок прибора вне хода: " + std::to_string(traverse.setupsOffRoute) +
                     " (в ведомость не входят)");
    }
    protocol.add("");
    for (const ChainPoint& point : traverse.points) {
        protocol.setup(point);
    }
    protocol.legs();
    protocol.add("");
    if (excesses.empty()) {
        protocol.add("Все измерения в допусках");
    } else {
        protocol.add("Превышений допусков: " + std::to_string(excesses.size()));
        for (const LimitExcess& excess : excesses) {
            protocol.add(excess.message());
        }
    }
    protocol.flush();
}

std::string protocolText(const ProtocolHeading& heading, const GsiTraverse& traverse,
                         const GsiLimits& limits, const std::vector<LimitExcess>& excesses) {
    std::string text;
    writeProtocol(heading, traverse, limits, excesses,
                  [&](std::string_view piece) { text.append(piece); });
    return text;
}

}  // namespace pelgor::gsi

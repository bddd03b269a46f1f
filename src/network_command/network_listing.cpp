#include "network_command/network_listing.hpp"

#include <cmath>
#include <set>
#include <vector>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "formats/adjustment_listing.hpp"
#include "network_command/network_height_listing.hpp"
#include "traverse/geometry.hpp"
#include "traverse_tools/angle_format.hpp"

namespace pelgor {

namespace {

using Lines = std::vector<std::string>;

std::string padded(std::string_view text, std::size_t width) {
    std::string line(text);
    // Columns count characters, not bytes: a Cyrillic letter takes two.
    std::size_t characters = 0;
    for (const char c : line) {
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    if (characters < width) {
        line.append(width - characters, ' ');
    }
    return line;
}

}  // namespace

std::string degreesText(double degrees) {
    const DegMinSec split = printedParts(degrees, SecondsCarry::IntoMinutes);
    std::string text = formatFixed(split.degrees, 0, 4);
    appendNumberField(text, split.minutes, 0, 3);
    appendNumberField(text, split.seconds, 1, 5);
    return text;
}

namespace {

void addSheets(Lines& lines, const NetworkComputation& c) {
    lines.push_back("Листы системы");
    lines.push_back(padded("  Лист", 20) + "  Начало     Конец  Станций   Углов    Длина, м");
    for (std::size_t s = 0; s < c.system.sheets.size(); ++s) {
        const SystemSheet& sheet = c.system.sheets[s];
        std::string line = padded("  " + sheet.file, 20) + rightAligned(sheet.start.name, 8) +
                           rightAligned(sheet.end.name, 10) +
                           rightAligned(std::to_string(sheet.stations.size()), 9) +
                           rightAligned(std::to_string(sheet.angleCount()), 8);
        appendNumberField(line, sheet.length(), 3, 12);
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.push_back("Узловые точки (не в каталоге, начало или конец двух и более листов)");
    for (const int point : c.structure.nodal) {
        std::string sheets;
        for (std::size_t s = 0; s < c.structure.sheets.size(); ++s) {
            const auto& points = c.structure.sheets[s].points;
            if (points.front() == point || points.back() == point) {
                sheets += (sheets.empty() ? "" : ", ") + c.system.sheets[s].file;
            }
        }
        lines.push_back("  " + padded(c.structure.points[point].name, 8) + " листы " + sheets);
    }
    if (c.structure.nodal.empty()) {
        lines.push_back("  нет");
    }
}

void addClassic(Lines& lines, const NetworkComputation& c) {
    lines.push_back("I. Классический метод узловых точек");
    if (const auto* no = std::get_if<ClassicNotApplicable>(&c.classic)) {
        lines.push_back("Метод не применяется: " + no->reason + ".");
        lines.push_back("Результат системы — строгое уравнивание (раздел II).");
        return;
    }
    const auto& classic = std::get<ClassicNodalMethod>(c.classic);
    lines.push_back("Дирекционные углы узловых линий: среднее весовое по листам, вес 1/n");
    lines.push_back("(n — число углов листа); координаты узловых точек: среднее весовое");
    lines.push_back("по суммам приращений, вес 1/L (L — длина листа, км)");
    lines.push_back("   Точка     Цель   Дирекционный угол             X             Y");
    for (const auto& node : classic.nodes) {
        std::string line = rightAligned(node.point, 8) + rightAligned(node.target, 9) + "    " +
                           degreesText(node.direction) + "   ";
        appendNumberField(line, node.x, 3, 14);
        appendNumberField(line, node.y, 3, 14);
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.push_back("Невязки листов: угловая fβ (сек.) и ее допуск, линейные fx, fy, f(абс) (м)");
    lines.push_back("и допуск f(абс), относительная невязка; веса 1/n и 1/L");
    lines.push_back(padded("  Лист", 20) +
                    "   n     1/n      fβ  допуск    L, км     1/L        fx        fy  f(абс)"
                    "  допуск  отн.");
    for (const auto& sheet : classic.sheets) {
        std::string line =
            padded("  " + sheet.file, 20) + rightAligned(std::to_string(sheet.angleCount), 4);
        appendNumberField(line, sheet.directionWeight, 4, 8);
        appendNumberField(line, sheet.angularMisclosure, 1, 8);
        appendNumberField(line, sheet.angularTolerance, 1, 8);
        appendNumberField(line, sheet.length / 1000, 4, 9);
        appendNumberField(line, sheet.coordinateWeight, 3, 8);
        appendNumberField(line, sheet.fx, 4, 10);
        appendNumberField(line, sheet.fy, 4, 10);
        appendNumberField(line, sheet.fabs, 4, 8);
        appendNumberField(line, c.tolerances.absolute, 3, 8);
        line += sheet.fabs > 0 ? "  1:" + formatFixed(sheet.relative, 0) : "  -";
        if (sheet.anglesOutOfTolerance) {
            line += "  fβ БОЛЬШЕ ДОПУСКА";
        }
        if (sheet.linesOutOfTolerance) {
            line += "  f(абс) БОЛЬШЕ ДОПУСКА";
        }
        lines.push_back(std::move(line));
    }
    lines.push_back("Допуск угловой невязки " + formatFixed(c.tolerances.angularFactor, 1) +
                    " сек. * корень из n; относительная невязка печатается рядом с допуском 1:" +
                    formatFixed(c.tolerances.relativeDenominator, 0));
}

}  // namespace

std::string m0TestText(const SystemAdjustment& a) {
    switch (a.m0Test) {
        case M0Test::Above:
            return "m0 больше верхней границы: измерения хуже, чем предполагают принятые СКО";
        case M0Test::Below:
            return "m0 меньше нижней границы: принятые СКО завышены, измерения точнее";
        case M0Test::Pass:
            return "m0 в допустимых пределах: невязки системы соответствуют принятым СКО";
        case M0Test::None:
            break;
    }
    return "избыточных измерений нет: система не имеет контроля, m0 не вычисляется";
}

namespace {

void addRigorousHead(Lines& lines, const SystemAdjustment& a) {
    lines.push_back("II. Строгое уравнивание системы по методу наименьших квадратов");
    lines.push_back("Пункты каталога неподвижны; все углы и линии — измерения");
    lines.push_back("Априорные СКО измерений");
    lines.push_back("  углов: " + formatFixed(a.weights.angle, 2) + " сек.");
    lines.push_back("  линий длиной S: " + formatFixed(a.weights.distanceA, 2) + " мм + " +
                    formatFixed(a.weights.distancePpm, 2) + " мм/км * S");
    lines.push_back("Число избыточных измерений " + std::to_string(a.degreesOfFreedom) + ", " +
                    "приближений " + std::to_string(a.iterations));
    if (a.m0) {
        const M0Bounds bounds = m0Bounds(a.degreesOfFreedom);
        lines.push_back("СКО единицы веса m0 = " + formatFixed(*a.m0, 3));
        lines.push_back("Проверка по критерию хи-квадрат (95 %): m0 должна лежать в пределах от " +
                        formatFixed(bounds.lower, 3) + " до " + formatFixed(bounds.upper, 3));
    }
    lines.push_back(m0TestText(a));
}

void addPoints(Lines& lines, const NetworkComputation& c) {
    const bool classic = std::holds_alternative<ClassicNodalMethod>(c.classic);
    lines.push_back(
        "Новые пункты (узловые точки, затем станции листов): уравненные координаты, м;");
    lines.push_back("априорные СКО mX, mY, M и эллипс ошибок (полуоси a >= b, м; направление a");
    lines.push_back(classic
                        ? "от севера по ходу часовой стрелки, град.); dX, dY: классический метод "
                          "минус строгий, м"
                        : "от севера по ходу часовой стрелки, град.)");
    lines.push_back(
        "   Пункт             X             Y      mX      mY       M       a       b"
        "  Напр.a" +
        std::string(classic ? "       dX       dY" : ""));
    for (const auto& p : c.rigorous.points) {
        std::string line = rightAligned(p.name, 8);
        appendNumberField(line, p.x, 3, 14);
        appendNumberField(line, p.y, 3, 14);
        for (const double value : {p.mx, p.my, p.m, p.a, p.b}) {
            appendNumberField(line, value, 4, 8);
        }
        appendNumberField(line, p.alpha, 2, 8);
        if (classic) {
            appendNumberField(line, p.dx, 4, 9);
            appendNumberField(line, p.dy, 4, 9);
        }
        lines.push_back(std::move(line));
    }
}

void addObservations(Lines& lines, const NetworkComputation& c) {
    const auto& a = c.rigorous;
    lines.push_back("Углы: измеренные, поправки v (сек.), числа избыточности r,");
    lines.push_back("нормированные поправки w");
    lines.push_back(padded("  Лист", 20) + "   Пункт       Измерено         v       r       w");
    for (const auto& angle : a.angles) {
        std::string line = padded("  " + c.system.sheets[angle.sheet].file, 20) +
                           rightAligned(angle.station, 8) + degreesText(angle.measured);
        appendResidualFields(line, angle, 2);
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.push_back("Линии: измеренные, м, поправки v, м, числа избыточности r,");
    lines.push_back("нормированные поправки w");
    lines.push_back(padded("  Лист", 20) +
                    "  Откуда     Куда    Измерено         v       r       w");
    for (const auto& leg : a.legs) {
        std::string line = padded("  " + c.system.sheets[leg.sheet].file, 20) +
                           rightAligned(leg.from, 8) + " " + rightAligned(leg.to, 8);
        appendNumberField(line, leg.measured, 3, 12);
        appendResidualFields(line, leg, 4);
        lines.push_back(std::move(line));
    }
}

std::string observationName(const NetworkComputation& c, ObservationRef observation) {
    if (observation.kind == ObservationRef::Angle) {
        const auto& angle = c.rigorous.angles[observation.index];
        return "угол в точке " + angle.station + " (лист " + c.system.sheets[angle.sheet].file +
               ")";
    }
    const auto& leg = c.rigorous.legs[observation.index];
    return "линия " + leg.from + " – " + leg.to + " (лист " + c.system.sheets[leg.sheet].file + ")";
}

}  // namespace

std::vector<std::string> networkFindingLines(const NetworkComputation& c) {
    std::vector<std::string> lines;
    const auto& a = c.rigorous;
    if (a.weakest) {
        const AdjustedStation& weakest = a.points[*a.weakest];
        lines.push_back("Слабый пункт системы (наибольшая M): " + weakest.name +
                        ", M = " + formatFixed(weakest.m, 4) + " м");
    }
    if (!a.m0) {
        lines.push_back("Грубые ошибки искать не по чему: избыточных измерений нет");
        return lines;
    }
    const BlunderGroup& finding = a.blunder;
    const std::string largest =
        "Наибольшая нормированная поправка |w| = " + formatFixed(finding.largest, 2);
    if (!finding.suspected) {
        lines.push_back(largest + " не больше " + formatFixed(BlunderThreshold, 2) +
                        ": грубых ошибок не обнаружено");
        return lines;
    }
    lines.push_back(largest + " больше " + formatFixed(BlunderThreshold, 2) + ":");
    if (finding.group.size() == 1) {
        lines.push_back("вероятная грубая ошибка: " + observationName(c, finding.group[0]));
        return lines;
    }
    lines.push_back("вероятная грубая ошибка в одном из измерений, |w| которых отличаются");
    lines.push_back("меньше чем на 10 %:");
    for (const ObservationRef& observation : finding.group) {
        lines.push_back("  " + observationName(c, observation));
    }
    return lines;
}

std::string newPointsNotice(const NetworkComputation& c) {
    std::string nodal;
    for (const int point : c.structure.nodal) {
        nodal += (nodal.empty() ? "" : ", ") + c.structure.points[point].name;
    }
    std::string targets;
    std::set<std::string> seen;
    for (const DirectionSet& set : c.structure.directionSets) {
        if (seen.insert(set.target).second) {
            targets += (targets.empty() ? "" : ", ") + set.target;
        }
    }
    if (nodal.empty() && targets.empty()) {
        return {};
    }
    std::string notice = "Нет в каталоге " + std::string(CatalogueFile) + ": ";
    if (!nodal.empty()) {
        notice += "узловые точки " + nodal + " (уравнены как новые пункты)";
    }
    if (!targets.empty()) {
        notice += std::string(nodal.empty() ? "" : "; ") + "ориентирные пункты " + targets +
                  " (без координат, только направления)";
    }
    return notice;
}

std::string networkListing(const NetworkComputation& c) {
    Lines lines = {"Уравнивание системы ходов с узловыми точками",
                   "Листов " + std::to_string(c.system.sheets.size()) + ", узловых точек " +
                       std::to_string(c.structure.nodal.size()) + ", новых пунктов " +
                       std::to_string(c.rigorous.points.size())};
    if (std::string notice = newPointsNotice(c); !notice.empty()) {
        lines.push_back(std::move(notice));
    }
    lines.emplace_back();
    addSheets(lines, c);
    lines.emplace_back();
    addClassic(lines, c);
    lines.emplace_back();
    addRigorousHead(lines, c.rigorous);
    lines.emplace_back();
    addPoints(lines, c);
    lines.emplace_back();
    addObservations(lines, c);
    lines.emplace_back();
    for (auto& line : networkFindingLines(c)) {
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.push_back("Все СКО и эллипсы выше априорные (по принятым СКО измерений); апостериорные");
    lines.push_back("равны им, умноженным на m0");
    if (c.heights) {
        lines.emplace_back();
        for (auto& line : networkHeightLines(*c.heights, c.rigorous.nodal)) {
            lines.push_back(std::move(line));
        }
    }
    return joinLinesCrLf(lines);
}

}  // namespace pelgor

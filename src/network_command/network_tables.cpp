#include "network_command/network_tables.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "core/number_format.hpp"
#include "network_command/network_listing.hpp"

namespace pelgor {

namespace {

NetworkCell textCell(std::string text) {
    return {std::move(text), 0, false};
}

NetworkCell numberCell(double value, int decimals) {
    return {formatFixed(value, decimals), value, true};
}

// The sheets that start or end at each point.
std::vector<std::vector<int>> sheetsAtEnds(const SystemStructure& structure) {
    std::vector<std::vector<int>> at(structure.points.size());
    for (int s = 0; s < static_cast<int>(structure.sheets.size()); ++s) {
        const auto& points = structure.sheets[s].points;
        at[points.front()].push_back(s);
        if (points.back() != points.front()) {
            at[points.back()].push_back(s);
        }
    }
    return at;
}

NetworkTable pointsTable(const NetworkComputation& c) {
    const auto* classic = std::get_if<ClassicNodalMethod>(&c.classic);
    NetworkTable table;
    table.headers = {"Пункт", "Вид", "X", "Y", "mX", "mY", "M", "a", "b", "Напр. a", "dX", "dY"};
    // The rigorous points list the nodal points, then each sheet's stations.
    std::vector<std::vector<int>> owners;
    const auto atEnds = sheetsAtEnds(c.structure);
    for (const int point : c.structure.nodal) {
        owners.push_back(atEnds[point]);
    }
    for (int s = 0; s < static_cast<int>(c.structure.sheets.size()); ++s) {
        const auto& points = c.structure.sheets[s].points;
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            owners.push_back({s});
        }
    }
    const std::size_t nodal = c.rigorous.nodal.size();
    for (std::size_t i = 0; i < c.rigorous.points.size(); ++i) {
        const AdjustedStation& p = c.rigorous.points[i];
        NetworkTableRow row;
        row.cells = {textCell(p.name), textCell(i < nodal ? "узловой" : "пункт хода"),
                     numberCell(p.x, 3), numberCell(p.y, 3)};
        for (const double value : {p.mx, p.my, p.m, p.a, p.b}) {
            row.cells.push_back(numberCell(value, 4));
        }
        row.cells.push_back(numberCell(p.alpha, 2));
        if (classic) {
            row.cells.push_back(numberCell(p.dx, 4));
            row.cells.push_back(numberCell(p.dy, 4));
        } else {
            row.cells.insert(row.cells.end(), 2, textCell(""));
        }
        row.sheets = i < owners.size() ? owners[i] : std::vector<int>{};
        row.marked = c.rigorous.weakest == i;
        table.rows.push_back(std::move(row));
    }
    return table;
}

// Every point's coordinates as the system fixes them: the catalogue's, and
// the rigorous adjustment's for the new points.
std::vector<std::optional<std::pair<double, double>>> fixedCoordinates(
    const NetworkComputation& c) {
    std::unordered_map<std::string, const AdjustedStation*> adjusted;
    for (const AdjustedStation& point : c.rigorous.points) {
        adjusted.emplace(point.name, &point);
    }
    std::vector<std::optional<std::pair<double, double>>> places;
    for (const SystemPoint& point : c.structure.points) {
        if (point.kind == SystemPointKind::Known) {
            places.emplace_back(std::pair{point.x, point.y});
        } else if (const auto found = adjusted.find(point.name); found != adjusted.end()) {
            places.emplace_back(std::pair{found->second->x, found->second->y});
        } else {
            places.emplace_back();
        }
    }
    return places;
}

// A sheet's misclosures and their tolerances: eight cells, blank where a
// figure is not known.
void appendMisclosures(NetworkTableRow& row, const std::optional<ClassicSheet>& figures,
                       const Tolerances& tolerances) {
    if (!figures) {
        row.cells.insert(row.cells.end(), 8, textCell(""));
        return;
    }
    if (figures->angularChecked) {
        row.cells.push_back(numberCell(figures->angularMisclosure, 1));
        row.cells.push_back(numberCell(figures->angularTolerance, 1));
    } else {
        row.cells.insert(row.cells.end(), 2, textCell(""));
    }
    row.cells.push_back(numberCell(figures->fx, 4));
    row.cells.push_back(numberCell(figures->fy, 4));
    row.cells.push_back(numberCell(figures->fabs, 4));
    row.cells.push_back(numberCell(tolerances.absolute, 3));
    row.cells.push_back(figures->fabs > 0 ? NetworkCell{"1:" + formatFixed(figures->relative, 0),
                                                        figures->relative, true}
                                          : textCell("-"));
    row.cells.push_back(textCell("1:" + formatFixed(tolerances.relativeDenominator, 0)));
    row.marked = figures->anglesOutOfTolerance || figures->linesOutOfTolerance;
}

NetworkTable sheetsTable(const NetworkComputation& c) {
    const auto* classic = std::get_if<ClassicNodalMethod>(&c.classic);
    // Where the classic method does not apply, each sheet is closed between
    // its ends as the rigorous adjustment fixes them.
    const std::vector<std::optional<ClassicSheet>> fixedEnds =
        classic ? std::vector<std::optional<ClassicSheet>>{}
                : sheetMisclosuresBetweenFixedEnds(c.system, c.structure, c.tolerances,
                                                   fixedCoordinates(c));
    NetworkTable table;
    table.headers = {"Лист",     "Начало",       "Конец", "Длина, м", "Углов",
                     "fβ, сек.", "Допуск",       "fx, м", "fy, м",    "f(абс), м",
                     "Допуск",   "Отн. невязка", "Допуск"};
    for (int s = 0; s < static_cast<int>(c.system.sheets.size()); ++s) {
        const SystemSheet& sheet = c.system.sheets[s];
        NetworkTableRow row;
        row.cells = {textCell(sheet.file), textCell(sheet.start.name), textCell(sheet.end.name),
                     numberCell(sheet.length(), 3),
                     numberCell(static_cast<double>(sheet.angleCount()), 0)};
        appendMisclosures(row,
                          classic ? std::optional<ClassicSheet>(classic->sheets[s])
                                  : fixedEnds[static_cast<std::size_t>(s)],
                          c.tolerances);
        row.sheets = {s};
        table.rows.push_back(std::move(row));
    }
    return table;
}

void appendResiduals(NetworkTableRow& row, const AdjustedObservation& o, int vDecimals) {
    row.cells.push_back(numberCell(o.v, vDecimals));
    row.cells.push_back(numberCell(o.r, 3));
    row.cells.push_back(numberCell(o.w, 2));
}

NetworkTable observationsTable(const NetworkComputation& c) {
    const SystemAdjustment& a = c.rigorous;
    NetworkTable table;
    table.headers = {"Лист", "Измерение", "Пункт", "Измерено", "v", "r", "w"};
    std::set<std::pair<int, std::size_t>> suspects;
    if (a.blunder.suspected) {
        for (const ObservationRef& o : a.blunder.group) {
            suspects.insert({o.kind == ObservationRef::Angle ? 0 : 1, o.index});
        }
    }
    std::vector<NetworkTableRow> rows;
    for (std::size_t i = 0; i < a.angles.size(); ++i) {
        const SystemAngle& angle = a.angles[i];
        NetworkTableRow row;
        row.cells = {textCell(c.system.sheets[angle.sheet].file), textCell("угол"),
                     textCell(angle.station),
                     NetworkCell{degreesText(angle.measured), angle.measured, true}};
        appendResiduals(row, angle, 2);
        row.sheets = {angle.sheet};
        row.marked = suspects.count({0, i}) != 0;
        rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < a.legs.size(); ++i) {
        const SystemLeg& leg = a.legs[i];
        NetworkTableRow row;
        row.cells = {textCell(c.system.sheets[leg.sheet].file), textCell("линия"),
                     textCell(leg.from + " – " + leg.to), numberCell(leg.measured, 3)};
        appendResiduals(row, leg, 4);
        row.sheets = {leg.sheet};
        row.marked = suspects.count({1, i}) != 0;
        rows.push_back(std::move(row));
    }
    std::stable_partition(rows.begin(), rows.end(),
                          [](const NetworkTableRow& row) { return row.marked; });
    table.rows = std::move(rows);
    return table;
}

std::vector<std::string> summaryLines(const NetworkComputation& c) {
    const SystemAdjustment& a = c.rigorous;
    std::vector<std::string> lines;
    std::string m0 = "Число избыточных измерений " + std::to_string(a.degreesOfFreedom);
    if (a.m0) {
        const M0Bounds bounds = m0Bounds(a.degreesOfFreedom);
        m0 += ", m0 = " + formatFixed(*a.m0, 3) + " (допустимо от " + formatFixed(bounds.lower, 3) +
              " до " + formatFixed(bounds.upper, 3) + ")";
    }
    lines.push_back(std::move(m0));
    lines.push_back(m0TestText(a));
    lines.push_back("Принятые СКО: угла " + formatFixed(a.weights.angle, 2) + "″, линии " +
                    formatFixed(a.weights.distanceA, 2) + " мм + " +
                    formatFixed(a.weights.distancePpm, 2) + " мм/км");
    for (auto& line : networkFindingLines(c)) {
        lines.push_back(std::move(line));
    }
    if (const auto* no = std::get_if<ClassicNotApplicable>(&c.classic)) {
        lines.push_back("Классический метод узловых точек не применяется: " + no->reason);
    }
    return lines;
}

}  // namespace

NetworkTables networkTables(const NetworkComputation& computation) {
    return {pointsTable(computation), sheetsTable(computation), observationsTable(computation),
            summaryLines(computation)};
}

}  // namespace pelgor

#include "formats/computation_sheet.hpp"

#include <cmath>
#include <string>

#include "core/number_format.hpp"
#include "core/printed_units.hpp"
#include "core/text.hpp"
#include "formats/adjustment_listing.hpp"
#include "formats/sheet_figures.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse/polygon_sums.hpp"
#include "traverse_tools/finding_text.hpp"

namespace pelgor {

namespace {

using Column = SheetColumn;

std::string& cell(SheetCells& cells, Column column) {
    return cells[static_cast<std::size_t>(column)];
}

std::string angle(const DegMinSec& split) {
    return angleText(split, AngleMarks::Typographic);
}

std::string carried(double decimalDegrees) {
    return angleText(decimalDegrees, AngleMarks::Typographic, SecondsCarry::IntoMinutes);
}

// A figure of the sheet given in tenths of a second.
std::string angleOfTenths(double tenths) {
    return angle(partsOfTenths(tenths));
}

std::string metres(double value) {
    return formatFixed(value, 3);
}

std::string metresOfMillimetres(double millimetres) {
    return metres(millimetres / 1000);
}

// A correction with its sign, as forms write it above the value.
std::string signedCorrection(double value, int decimals) {
    const std::string text = formatFixed(value, decimals);
    return value > 0 ? "+" + text : text;
}

SheetRow pointRow(const std::string& name, double x, double y) {
    SheetRow row;
    cell(row.cells, Column::Point) = name;
    cell(row.cells, Column::X) = metres(x);
    cell(row.cells, Column::Y) = metres(y);
    return row;
}

SheetRow pointRow(const std::string& name, const PlanePoint& millimetres) {
    return pointRow(name, millimetres.x / 1000, millimetres.y / 1000);
}

// A correction above its value; where the kind corrects nothing only the
// printed digits' rounding can leave one, and a zero is left blank.
std::string correctionCell(double value, int decimals, bool kindCorrects) {
    return kindCorrects || value != 0 ? signedCorrection(value, decimals) : std::string();
}

// The measured angle with its correction above, and the corrected angle.
void addAngles(SheetRow& row, const PrintedAngle& printed, bool corrected) {
    cell(row.cells, Column::MeasuredAngle) = angleOfTenths(printed.measured);
    cell(row.corrections, Column::MeasuredAngle) =
        correctionCell((printed.corrected - printed.measured) / 10, 1, corrected);
    cell(row.cells, Column::CorrectedAngle) = angleOfTenths(printed.corrected);
}

SheetRow directionRow(double tenths) {
    SheetRow row;
    row.kind = SheetRow::Leg;
    cell(row.cells, Column::Direction) = angleOfTenths(tenths);
    return row;
}

// A leg's direction, length and increments with their corrections above.
SheetRow legRow(const PrintedLeg& leg, bool corrected) {
    SheetRow row = directionRow(leg.direction);
    cell(row.cells, Column::Distance) = metresOfMillimetres(leg.distance);
    cell(row.cells, Column::ComputedDx) = metresOfMillimetres(leg.dx);
    cell(row.cells, Column::ComputedDy) = metresOfMillimetres(leg.dy);
    cell(row.corrections, Column::ComputedDx) =
        correctionCell(leg.correctedDx - leg.dx, 0, corrected);
    cell(row.corrections, Column::ComputedDy) =
        correctionCell(leg.correctedDy - leg.dy, 0, corrected);
    cell(row.cells, Column::CorrectedDx) = metresOfMillimetres(leg.correctedDx);
    cell(row.cells, Column::CorrectedDy) = metresOfMillimetres(leg.correctedDy);
    return row;
}

TextTable controlPointTable(const Traverse& traverse) {
    TextTable table{{"Исходный пункт", "X, м", "Y, м", "H, м"}, {}};
    for (const ControlPoint* point : traverse.knownPoints()) {
        if (traverse.kind.closed() && point == &traverse.end) {
            continue;  // the start point again
        }
        table.rows.push_back({point->name, metres(point->x), metres(point->y), metres(point->h)});
    }
    return table;
}

std::string givenDirectionLine(const ControlPoint& from, const ControlPoint& to,
                               const Bearing& bearing) {
    return "Исходный дирекционный угол " + from.name + " – " + to.name + ": " +
           carried(bearing.direction) + ", расстояние " + metres(bearing.distance) + " м";
}

// A line the listing indents, as a line of its own.
std::string unindented(std::string_view line) {
    return std::string(trimmed(line));
}

// How the kind's directions were found, where it has no start orientation,
// and what an open end lacks.
std::vector<std::string> givenDirectionLines(const ComputedTraverse& computed) {
    const Traverse& traverse = computed.traverse;
    const Walk& walk = computed.adjustment.walk;
    std::vector<std::string> lines;
    if (traverse.side == AngleSide::Right) {
        lines.push_back(unindented(RightAnglesNote));
    }
    if (traverse.kind.startOriented()) {
        lines.push_back(
            givenDirectionLine(traverse.startOrientation, traverse.start, walk.startBearing));
    }
    if (traverse.kind.endOriented()) {
        lines.push_back(
            givenDirectionLine(traverse.end, traverse.endOrientation, computed.adjustment.given));
        if (!traverse.kind.startOriented()) {
            lines.push_back(unindented(CarriedBackLine));
        }
    }
    if (walk.turn) {
        lines.push_back(unindented(TurnedOntoChordLine) + " " + carried(walk.turn->angle) + "; " +
                        unindented(ChordLineStart) + " " + metres(walk.turn->walkedChord) +
                        std::string(ChordLineCatalogue) + " " + metres(walk.turn->catalogueChord) +
                        " м");
    }
    if (!traverse.kind.endKnown()) {
        lines.push_back(traverse.end.name + std::string(OpenEndPointText));
    }
    return lines;
}

std::string verdict(bool outOfTolerance) {
    return outOfTolerance ? " не в допуске" : "";
}

std::string angularLine(const ComputedTraverse& computed, const SheetFigures& figures) {
    const AngularCheck& check = computed.adjustment.angles;
    const TraverseKind& kind = computed.traverse.kind;
    if (!check.computed) {
        return noAngularMisclosureText(kind.startOriented(), kind.endOriented());
    }
    const double f = figures.angularMisclosure();
    const double tolerance = printedUnits(check.tolerance, 1);  // tenths, as printed
    std::string theoretical;
    if (kind.closed()) {
        theoretical = polygonSums(computed.traverse).interior ? "180°(N − 2) = " : "180°(N + 2) = ";
    }
    return "Σβ изм. = " + angleOfTenths(figures.measuredSum) + "    Σβ теор. = " + theoretical +
           angleOfTenths(figures.correctedSum) + "    fβ = " + angleOfTenths(f) +
           verdict(std::fabs(f) > tolerance) +  // equality passes
           "    fβ доп. = " + formatFixed(computed.tolerances.angularFactor, 0) + "″ · √" +
           std::to_string(computed.traverse.checkedAngleCount()) + " = " + angleOfTenths(tolerance);
}

// f(abs) and 1 : N from the sheet's fx and fy, as a checker computes them.
std::string linearLine(const SheetFigures& figures, const Tolerances& tolerances) {
    const double f = std::hypot(figures.fx(), figures.fy());  // millimetres
    const double printedF = printedUnits(f / 1000, 3);
    std::string line = "fx = " + metresOfMillimetres(figures.fx()) +
                       " м    fy = " + metresOfMillimetres(figures.fy()) +
                       " м    f(abs) = " + metresOfMillimetres(printedF) + " м" +
                       verdict(printedF / 1000 > tolerances.absolute) + "    f(отн.) = 1 : ";
    if (f == 0) {
        return line + "-";
    }
    const double relative = printedUnits(figures.length / f, 0);
    return line + formatFixed(relative, 0) + verdict(relative < tolerances.relativeDenominator);
}

std::vector<std::string> summaryLines(const ComputedTraverse& computed,
                                      const SheetFigures& figures) {
    const StageResult& stage = computed.adjustment;
    const Tolerances& tolerances = computed.tolerances;
    const std::string angles = angularLine(computed, figures);
    const std::string sums = "P = " + metresOfMillimetres(figures.length) +
                             " м    ΣΔX выч. = " + metresOfMillimetres(figures.sumDx) +
                             "    ΣΔY выч. = " + metresOfMillimetres(figures.sumDy);
    if (!computed.traverse.kind.endKnown()) {
        return {angles, sums, unindented(NoCheckLine)};
    }
    return {
        angles,
        sums + "    ΣΔX теор. = " + metresOfMillimetres(figures.correctedSumDx) +
            "    ΣΔY теор. = " + metresOfMillimetres(figures.correctedSumDy),
        linearLine(figures, tolerances),
        "Допустимые: f(abs доп.) = " + metres(tolerances.absolute) +
            " м    f(отн. доп.) = 1 : " + formatFixed(tolerances.relativeDenominator, 0),
        "Конечный пункт " + computed.traverse.end.name + " по ходу (контроль): X = " +
            metres(stage.walk.end.x) + "    Y = " + metres(stage.walk.end.y),
    };
}

AccuracyFigures accuracyFigures(const LeastSquaresAdjustment& adjustment) {
    AccuracyFigures figures;
    figures.weights = adjustmentWeightLines(adjustment.weights);
    figures.m0 = m0Lines(adjustment);
    figures.stations.heads = {"Пункт", "X, м", "Y, м", "mX, м",     "mY, м",
                              "M, м",  "a, м", "b, м", "Напр. a, °"};
    for (const AdjustedStation& s : adjustment.stations) {
        figures.stations.rows.push_back({s.name, metres(s.x), metres(s.y), formatFixed(s.mx, 4),
                                         formatFixed(s.my, 4), formatFixed(s.m, 4),
                                         formatFixed(s.a, 4), formatFixed(s.b, 4),
                                         formatFixed(s.alpha, 2)});
    }
    figures.weakest = adjustment.weakest;
    figures.findings = adjustmentFindingLines(adjustment);
    figures.aPriori = aPrioriLines(adjustment);
    return figures;
}

}  // namespace

const std::array<SheetColumnHead, SheetColumnCount>& sheetColumnHeads() {
    static const std::array<SheetColumnHead, SheetColumnCount> heads = {{
        {"", "№\nточки"},
        {"Углы, ° ′ ″", "измеренные"},
        {"Углы, ° ′ ″", "исправленные"},
        {"", "Дирекционные\nуглы, ° ′ ″"},
        {"", "Горизонт.\nпроложения, м"},
        {"Приращения вычисленные, м", "ΔX"},
        {"Приращения вычисленные, м", "ΔY"},
        {"Приращения исправленные, м", "ΔX"},
        {"Приращения исправленные, м", "ΔY"},
        {"Координаты, м", "X"},
        {"Координаты, м", "Y"},
    }};
    return heads;
}

ComputationSheet computationSheet(const ComputedTraverse& computed,
                                  const LeastSquaresAdjustment* adjustment) {
    const Traverse& traverse = computed.traverse;
    ComputationSheet sheet;
    sheet.controlPoints = controlPointTable(traverse);
    sheet.givenDirections = givenDirectionLines(computed);

    const SheetFigures figures = sheetFigures(computed);
    const TraverseKind& kind = traverse.kind;
    if (figures.startDirection) {
        const ControlPoint& first = traverse.startOrientation;
        sheet.rows.push_back(pointRow(first.name, first.x, first.y));
        sheet.rows.push_back(directionRow(*figures.startDirection));
    }
    const std::vector<std::string> names = traverse.pointNames();
    for (std::size_t i = 0; i < figures.points.size(); ++i) {
        SheetRow point = pointRow(names[i], figures.points[i]);
        if (figures.angles[i]) {
            addAngles(point, *figures.angles[i], computed.adjustment.angles.computed);
        }
        sheet.rows.push_back(std::move(point));
        if (i < figures.legs.size()) {
            sheet.rows.push_back(legRow(figures.legs[i], computed.adjustment.linearChecked));
        }
    }
    if (figures.closingDirection) {
        sheet.rows.push_back(directionRow(*figures.closingDirection));
        const ControlPoint& last = traverse.endOrientation;
        sheet.rows.push_back(pointRow(last.name, last.x, last.y));
    }

    cell(sheet.sums, Column::Point) = "Σ";
    // The sums of the angles check only a traverse oriented at both ends.
    if (computed.adjustment.angles.computed) {
        cell(sheet.sums, Column::MeasuredAngle) = angleOfTenths(figures.measuredSum);
        cell(sheet.sums, Column::CorrectedAngle) = angleOfTenths(figures.correctedSum);
    }
    cell(sheet.sums, Column::Distance) = metresOfMillimetres(figures.length);
    cell(sheet.sums, Column::ComputedDx) = metresOfMillimetres(figures.sumDx);
    cell(sheet.sums, Column::ComputedDy) = metresOfMillimetres(figures.sumDy);
    cell(sheet.sums, Column::CorrectedDx) = metresOfMillimetres(figures.correctedSumDx);
    cell(sheet.sums, Column::CorrectedDy) = metresOfMillimetres(figures.correctedSumDy);

    sheet.summary = summaryLines(computed, figures);
    sheet.kind =
        kindDescription(kind.startOriented(), kind.endOriented(), !kind.endKnown(), kind.closed());
    if (computed.adjustment.angles.outOfTolerance) {
        sheet.warnings.push_back("Углы не в допуске !!!");
    }
    if (computed.adjustment.linesOutOfTolerance) {
        sheet.warnings.push_back("Линии не в допуске !!!");
    }
    if (adjustment != nullptr) {
        sheet.accuracy = accuracyFigures(*adjustment);
    }
    return sheet;
}

}  // namespace pelgor

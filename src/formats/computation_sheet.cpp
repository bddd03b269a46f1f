#include "formats/computation_sheet.hpp"

#include <cmath>
#include <string>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "formats/adjustment_listing.hpp"
#include "traverse/kind_texts.hpp"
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

// An angle the listing does not print, to 0.1″ with the carries made:
// 1463°12′00.0″, never 1463°11′60.0″.
std::string carriedAngle(double decimalDegrees) {
    const double tenths = std::stod(formatFixed(std::fabs(decimalDegrees) * 36000, 0));
    const double degrees = std::floor(tenths / 36000);
    const double minutes = std::floor((tenths - degrees * 36000) / 600);
    const double seconds = (tenths - degrees * 36000 - minutes * 600) / 10;
    const double sign = decimalDegrees < 0 ? -1 : 1;
    return angle({sign * degrees, sign * minutes, sign * seconds});
}

std::string metres(double value) {
    return formatFixed(value, 3);
}

// A correction with its sign, as forms write it above the value.
std::string signedCorrection(std::string text) {
    return text.starts_with('-') || text.find_first_not_of("0.") == std::string::npos ? text
                                                                                      : "+" + text;
}

SheetRow pointRow(const std::string& name, double x, double y) {
    SheetRow row;
    cell(row.cells, Column::Point) = name;
    cell(row.cells, Column::X) = metres(x);
    cell(row.cells, Column::Y) = metres(y);
    return row;
}

// The measured angle with its correction above, and the corrected angle.
void addAngles(SheetRow& row, const MeasuredAngle& measured, double correction) {
    cell(row.cells, Column::MeasuredAngle) =
        angle({measured.degrees, measured.minutes, measured.seconds});
    cell(row.corrections, Column::MeasuredAngle) =
        signedCorrection(formatFixed(correction * 3600, 2));
    cell(row.cells, Column::CorrectedAngle) = carriedAngle(decimalDegrees(measured) + correction);
}

SheetRow directionRow(const DegMinSec& direction) {
    SheetRow row;
    row.kind = SheetRow::Leg;
    cell(row.cells, Column::Direction) = angle(direction);
    return row;
}

TextTable controlPointTable(const Traverse& traverse) {
    TextTable table{{"Исходный пункт", "X, м", "Y, м", "H, м"}, {}};
    for (const ControlPoint* point : traverse.knownPoints()) {
        table.rows.push_back({point->name, metres(point->x), metres(point->y), metres(point->h)});
    }
    return table;
}

std::string givenDirectionLine(const ControlPoint& from, const ControlPoint& to,
                               const Bearing& bearing) {
    return "Исходный дирекционный угол " + from.name + " – " + to.name + ": " +
           angle(bearing.split) + ", расстояние " + metres(bearing.distance) + " м";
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
        lines.push_back(unindented(TurnedOntoChordLine) + " " +
                        angleText(SplitDegrees(walk.turn->angle), AngleMarks::Typographic) + "; " +
                        unindented(ChordLineStart) + " " + metres(walk.turn->walkedChord) +
                        std::string(ChordLineCatalogue) + " " + metres(walk.turn->catalogueChord) +
                        " м");
    }
    if (!traverse.kind.endKnown()) {
        lines.push_back(traverse.end.name + std::string(OpenEndPointText));
    }
    return lines;
}

std::vector<std::string> summaryLines(const ComputedTraverse& computed, double measuredSum) {
    const StageResult& stage = computed.adjustment;
    const LinearMisclosure& linear = stage.linear;
    const Tolerances& tolerances = computed.tolerances;
    const double f = stage.angles.misclosure;
    const TraverseKind& kind = computed.traverse.kind;
    const std::string angles =
        stage.angles.computed ? "Σβ изм. = " + carriedAngle(measuredSum) +
                                    "    Σβ теор. = " + carriedAngle(measuredSum - f) +
                                    "    fβ = " + angle(SplitDegrees(f)) +
                                    "    fβ доп. = " + formatFixed(tolerances.angularFactor, 0) +
                                    "″ · √" + std::to_string(computed.traverse.angleCount()) +
                                    " = " + angle(SplitDegrees(stage.angles.tolerance / 3600))
                              : noAngularMisclosureText(kind.startOriented(), kind.endOriented());
    const std::string sums = "P = " + metres(stage.walk.length) +
                             " м    ΣΔX выч. = " + metres(linear.sumDx) +
                             "    ΣΔY выч. = " + metres(linear.sumDy);
    if (!kind.endKnown()) {
        return {angles, sums, unindented(NoCheckLine)};
    }
    std::vector<std::string> lines = {
        angles,
        sums + "    ΣΔX теор. = " + metres(linear.theoreticalDx) +
            "    ΣΔY теор. = " + metres(linear.theoreticalDy),
        "fx = " + metres(linear.fx) + " м    fy = " + metres(linear.fy) +
            " м    f(abs) = " + metres(linear.absolute) + " м    f(отн.) = 1 : " +
            (linear.relative ? formatFixed(*linear.relative, 0) : std::string("-")),
        "Допустимые: f(abs доп.) = " + metres(tolerances.absolute) +
            " м    f(отн. доп.) = 1 : " + formatFixed(tolerances.relativeDenominator, 0),
        "Конечный пункт " + computed.traverse.end.name + " по ходу (контроль): X = " +
            metres(stage.walk.end.x) + "    Y = " + metres(stage.walk.end.y),
    };
    return lines;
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

std::string millimetresText(double metresValue) {
    // The listing's digits with the point taken out.
    std::string text = formatFixed(metresValue, 3);
    const bool negative = text.starts_with('-');
    std::string digits;
    for (char c : text) {
        if (c != '-' && c != '.') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    digits = first == std::string::npos ? "0" : digits.substr(first);
    return (negative && digits != "0" ? "-" : "") + digits;
}

ComputationSheet computationSheet(const ComputedTraverse& computed,
                                  const LeastSquaresAdjustment* adjustment) {
    const Traverse& traverse = computed.traverse;
    const Walk& walk = computed.adjustment.walk;
    const WalkCorrections& corrections = computed.corrections;
    ComputationSheet sheet;
    sheet.controlPoints = controlPointTable(traverse);
    sheet.givenDirections = givenDirectionLines(computed);

    const TraverseKind& kind = traverse.kind;
    if (kind.startOriented()) {
        const ControlPoint& first = traverse.startOrientation;
        sheet.rows.push_back(pointRow(first.name, first.x, first.y));
        sheet.rows.push_back(directionRow(walk.startBearing.split));
    }
    double measuredSum = 0;
    double correctedDxSum = 0;
    double correctedDySum = 0;
    for (std::size_t i = 0; i < walk.legs.size(); ++i) {
        const WalkedLeg& leg = walk.legs[i];
        const std::string& name = i == 0 ? traverse.start.name : traverse.stations[i - 1].name;
        SheetRow point = pointRow(name, leg.from.x, leg.from.y);
        if (traverse.hasAngleAt(i)) {
            addAngles(point, traverse.angleAt(i), corrections.angle);
            measuredSum += decimalDegrees(traverse.angleAt(i));
        }
        sheet.rows.push_back(std::move(point));

        SheetRow row = directionRow(leg.leg.split);
        const double kxS = corrections.kx * leg.distance;
        const double kyS = corrections.ky * leg.distance;
        cell(row.cells, Column::Distance) = metres(leg.distance);
        cell(row.cells, Column::ComputedDx) = metres(leg.leg.dx);
        cell(row.cells, Column::ComputedDy) = metres(leg.leg.dy);
        cell(row.corrections, Column::ComputedDx) = signedCorrection(millimetresText(kxS));
        cell(row.corrections, Column::ComputedDy) = signedCorrection(millimetresText(kyS));
        cell(row.cells, Column::CorrectedDx) = metres(leg.leg.dx + kxS);
        cell(row.cells, Column::CorrectedDy) = metres(leg.leg.dy + kyS);
        correctedDxSum += leg.leg.dx + kxS;
        correctedDySum += leg.leg.dy + kyS;
        sheet.rows.push_back(std::move(row));
    }
    // The end point of an open traverse stands where the walk reached it.
    SheetRow end = kind.endKnown() ? pointRow(traverse.end.name, traverse.end.x, traverse.end.y)
                                   : pointRow(traverse.end.name, walk.end.x, walk.end.y);
    if (kind.endOriented()) {
        addAngles(end, traverse.endAngle, corrections.angle);
        measuredSum += decimalDegrees(traverse.endAngle);
    }
    sheet.rows.push_back(std::move(end));
    if (kind.endOriented()) {
        sheet.rows.push_back(directionRow(SplitDegrees(walk.closingDirection)));
        const ControlPoint& last = traverse.endOrientation;
        sheet.rows.push_back(pointRow(last.name, last.x, last.y));
    }

    const LinearMisclosure& linear = computed.adjustment.linear;
    cell(sheet.sums, Column::Point) = "Σ";
    // The sums of the angles check only a traverse oriented at both ends.
    if (computed.adjustment.angles.computed) {
        cell(sheet.sums, Column::MeasuredAngle) = carriedAngle(measuredSum);
        cell(sheet.sums, Column::CorrectedAngle) =
            carriedAngle(measuredSum - computed.adjustment.angles.misclosure);
    }
    cell(sheet.sums, Column::Distance) = metres(walk.length);
    cell(sheet.sums, Column::ComputedDx) = metres(linear.sumDx);
    cell(sheet.sums, Column::ComputedDy) = metres(linear.sumDy);
    cell(sheet.sums, Column::CorrectedDx) = metres(correctedDxSum);
    cell(sheet.sums, Column::CorrectedDy) = metres(correctedDySum);

    sheet.summary = summaryLines(computed, measuredSum);
    sheet.kind = kindDescription(kind.startOriented(), kind.endOriented(), !kind.endKnown());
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

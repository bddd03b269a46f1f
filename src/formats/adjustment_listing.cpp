/*
 * Turns a finished least-squares adjustment into a Russian text report with fixed-width tables.
 * The full listing collects lines in one vector, section by section with empty lines between them,
 * and joins them with CR LF at the end. Nothing is adjusted here: the figures come from the
 * adjustment, and the traverse adds the names of the known points, the kind and the angles as
 * measured. The verdict None, for a traverse without redundancy, changes the wording of several
 * sections. The functions outside the unnamed namespace return single sections, so they can be
 * used without the whole listing.
 */
#include "formats/adjustment_listing.hpp"

#include <cmath>
#include <vector>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "formats/height_adjustment_text.hpp"
#include "traverse_tools/finding_text.hpp"

namespace pelgor {

namespace {

std::string field(std::string_view text, std::size_t width) {
    return rightAligned(text, width);
}

// Pass is handled after the switch, so a value outside the enumeration would read as passed too.
std::string verdictText(M0Verdict verdict) {
    switch (verdict) {
        case M0Verdict::Above:
            return "m0 больше верхней границы: измерения хуже, чем предполагают принятые СКО";
        case M0Verdict::Below:
            return "m0 меньше нижней границы: принятые СКО завышены, измерения точнее";
        case M0Verdict::None:
            return "Ход висячий: избыточных измерений нет, ход не контролируется";
        case M0Verdict::Pass:
            break;
    }
    return "m0 в допустимых пределах: невязки хода соответствуют принятым СКО";
}

// The known points: the start's, then the end's, as the kind has them.
std::string fixedPointsText(const Traverse& traverse) {
    std::string text;
    if (traverse.kind.startOriented()) {
        text = traverse.startOrientation.name + ", ";
    }
    text += traverse.start.name;
    // A closed traverse gets no separate end point. With both ends oriented, an unclosed traverse
    // from B to C reads "A, B - C, D", where A and D are the orientation points.
    if (traverse.kind.endKnown() && !traverse.kind.closed()) {
        text += " - " + traverse.end.name;
    }
    if (traverse.kind.endOriented()) {
        text += ", " + traverse.endOrientation.name;
    }
    return text;
}

std::string conditionsText(const TraverseKind& kind) {
    // The order of the tests matters: the open end and the closed polygon are singled out first,
    // so the later tests can go by the orientations alone. The texts name no condition for an open
    // end, three for a polygon or two oriented ends, two for one oriented end and one for none.
    if (kind.openEnd) {
        return " (висячий ход: условий нет)";
    }
    if (kind.closed()) {
        return " (условия: сумма углов полигона, суммы приращений X и Y)";
    }
    if (kind.startOriented() && kind.endOriented()) {
        return " (условия: дирекционный угол и координаты X, Y конечного пункта)";
    }
    if (kind.startOriented() || kind.endOriented()) {
        return " (условия: координаты X, Y конечного пункта)";
    }
    return " (условие: длина замыкающей от начального до конечного пункта; ход повернут на "
           "ее направление)";
}

void addStations(std::vector<std::string>& lines, const LeastSquaresAdjustment& adjustment) {
    lines.push_back("Пункты хода: уравненные координаты, м; априорные СКО mX, mY, M и эллипс");
    lines.push_back("ошибок (полуоси a >= b, м; направление a от севера по ходу часовой");
    lines.push_back("стрелки, град.); dX, dY: МНК минус уравнивание по способу распределения");
    lines.push_back("невязок пропорционально длинам линий, м");
    // The captions are spaced to the field widths used below: 8 for the name, 14 for X and Y, 8
    // for each of the next six columns, 9 for dX and dY. Change a width and its caption together.
    lines.push_back(
        "   Пункт             X             Y      mX      mY       M       a       b"
        "  Напр.a       dX       dY");
    for (const auto& s : adjustment.stations) {
        std::string line = field(s.name, 8);
        appendNumberField(line, s.x, 3, 14);
        appendNumberField(line, s.y, 3, 14);
        for (double value : {s.mx, s.my, s.m, s.a, s.b}) {
            appendNumberField(line, value, 4, 8);
        }
        appendNumberField(line, s.alpha, 2, 8);
        appendNumberField(line, s.dx, 4, 9);
        appendNumberField(line, s.dy, 4, 9);
        lines.push_back(std::move(line));
    }
}

void addAngles(std::vector<std::string>& lines, const Traverse& traverse,
               const LeastSquaresAdjustment& adjustment) {
    lines.push_back("Углы: измеренные, поправки v (сек.), числа избыточности r,");
    lines.push_back("нормированные поправки w");
    lines.push_back("   Пункт       Измерено         v       r       w");
    for (std::size_t j = 0; j < adjustment.angles.size(); ++j) {
        // A right angle's residual is the left one's with the other sign.
        AdjustedAngle shown = adjustment.angles[j];
        if (traverse.side == AngleSide::Right) {
            // Only the printed copy changes sign, so the adjustment keeps its left-angle values.
            // For a right angle, v = 1.5 and w = 0.8 are shown as -1.5 and -0.8; r describes
            // redundancy and has no side, so it stays.
            shown.v = -shown.v;
            shown.w = -shown.w;
        }
        // The angle is looked up by its own point index, not by its place j in the list.
        const MeasuredAngle measured = traverse.measuredAngleAt(shown.point);
        std::string line = field(shown.station, 8);
        appendNumberField(line, measured.degrees, 0, 6);
        appendNumberField(line, measured.minutes, 0, 3);
        appendNumberField(line, measured.seconds, 1, 6);
        // Two decimals suit arc seconds; the legs pass four, as their residuals are in metres.
        appendResidualFields(line, shown, 2);
        lines.push_back(std::move(line));
    }
}

void addLegs(std::vector<std::string>& lines, const LeastSquaresAdjustment& adjustment) {
    lines.push_back("Линии: измеренные, м, поправки v, м, числа избыточности r,");
    lines.push_back("нормированные поправки w");
    lines.push_back("  Откуда     Куда    Измерено         v       r       w");
    for (const auto& leg : adjustment.legs) {
        std::string line = field(leg.from, 8) + " " + field(leg.to, 8);
        appendNumberField(line, leg.measured, 3, 12);
        appendResidualFields(line, leg, 4);
        lines.push_back(std::move(line));
    }
}

}  // namespace

// Serves angles and legs alike, so the last three columns take 10 + 8 + 8 characters in both
// tables. The captions in addAngles and addLegs rely on these widths.
void appendResidualFields(std::string& line, const AdjustedObservation& o, int vDecimals) {
    appendNumberField(line, o.v, vDecimals, 10);
    appendNumberField(line, o.r, 3, 8);
    appendNumberField(line, o.w, 2, 8);
}

std::vector<std::string> adjustmentFindingLines(const LeastSquaresAdjustment& adjustment) {
    std::vector<std::string> lines;
    // weakest is an optional index into stations: the test asks whether there is one, so index 0
    // counts as present.
    if (adjustment.weakest) {
        const AdjustedStation& weakest = adjustment.stations[*adjustment.weakest];
        lines.push_back("Слабый пункт хода (наибольшая M): " + weakest.name +
                        ", M = " + formatFixed(weakest.m, 4) + " м");
    }
    // Without redundancy the blunder data is not consulted, and the lines end here.
    if (adjustment.verdict == M0Verdict::None) {
        lines.emplace_back("Грубые ошибки не ищутся: ход не контролируется");
        return lines;
    }
    const BlunderGroup& finding = adjustment.blunder;
    const std::string largest =
        "Наибольшая нормированная поправка |w| = " + formatFixed(finding.largest, 2);
    if (!finding.suspected) {
        lines.push_back(largest + " не больше " + formatFixed(BlunderThreshold, 2) +
                        ": грубых ошибок не обнаружено");
        return lines;
    }
    lines.push_back(largest + " больше " + formatFixed(BlunderThreshold, 2) + ":");
    // A single candidate can be named outright. With several, the measurements cannot be told
    // apart, so each is listed on its own line below.
    if (finding.group.size() == 1) {
        lines.push_back("вероятная грубая ошибка: " +
                        observationName(adjustment, finding.group[0]));
        return lines;
    }
    // The 10 % is fixed text: the group arrives ready made, so this sentence has to follow any
    // change in how it is formed.
    lines.push_back("вероятная грубая ошибка в одном из измерений, |w| которых отличаются");
    lines.push_back("меньше чем на 10 % (по одному ходу их не различить):");
    for (const ObservationRef& observation : finding.group) {
        lines.push_back("  " + observationName(adjustment, observation));
    }
    return lines;
}

// The distance error is a constant in millimetres plus a part that grows with the length in
// kilometres. With 2 mm and 3 mm/km, a 500 m leg gets 2 + 3 * 0.5 = 3.5 mm.
std::vector<std::string> adjustmentWeightLines(const AdjustmentWeights& weights) {
    return {
        "Априорные СКО измерений",
        "  углов: " + formatFixed(weights.angle, 2) + " сек.",
        "  линий длиной S: " + formatFixed(weights.distanceA, 2) + " мм + " +
            formatFixed(weights.distancePpm, 2) + " мм/км * S",
    };
}

std::vector<std::string> m0Lines(std::optional<double> m0, int degreesOfFreedom, M0Verdict verdict,
                                 std::string_view withoutRedundancy) {
    // Either a missing m0 or the verdict None leads to the two-line form with the caller's
    // explanation; past this point m0 can be dereferenced and the bounds are worth computing. In
    // the other case withoutRedundancy is not used.
    if (!m0 || verdict == M0Verdict::None) {
        return {"СКО единицы веса m0 не вычисляется", std::string(withoutRedundancy)};
    }
    const M0Bounds bounds = m0Bounds(degreesOfFreedom);
    return {
        "СКО единицы веса m0 = " + formatFixed(*m0, 3),
        "Проверка по критерию хи-квадрат (95 %): m0 должна лежать в пределах от " +
            formatFixed(bounds.lower, 3) + " до " + formatFixed(bounds.upper, 3),
        verdictText(verdict),
    };
}

std::vector<std::string> m0Lines(const LeastSquaresAdjustment& adjustment) {
    // The plain double becomes an optional that holds a value, so here the verdict alone decides
    // whether m0 is shown.
    return m0Lines(adjustment.m0, adjustment.degreesOfFreedom, adjustment.verdict,
                   verdictText(M0Verdict::None));
}

// The a posteriori errors are not tabulated, only the factor is given: with m0 = 1.250, an mX of
// 0.0040 m in the table becomes 0.0050 m.
std::vector<std::string> aPrioriLines(const LeastSquaresAdjustment& adjustment) {
    if (adjustment.verdict == M0Verdict::None) {
        return {"Все СКО и эллипсы выше априорные (по принятым СКО измерений)"};
    }
    return {
        "Все СКО и эллипсы выше априорные (по принятым СКО измерений); апостериорные",
        "равны им, умноженным на m0 = " + formatFixed(adjustment.m0, 3),
    };
}

std::string adjustmentListing(const Traverse& traverse, const LeastSquaresAdjustment& adjustment,
                              const HeightAdjustmentTable* heights) {
    std::vector<std::string> lines = {
        "Уравнивание хода по методу наименьших квадратов",
        "Исходные пункты (неподвижны): " + fixedPointsText(traverse),
        "Число пунктов хода " + std::to_string(adjustment.stations.size()) + ", углов " +
            std::to_string(adjustment.angles.size()) + ", линий " +
            std::to_string(adjustment.legs.size()),
        "",
    };
    const auto append = [&lines](const std::vector<std::string>& part) {
        lines.insert(lines.end(), part.begin(), part.end());
    };
    append(adjustmentWeightLines(adjustment.weights));
    lines.push_back("Число избыточных измерений " + std::to_string(adjustment.degreesOfFreedom) +
                    conditionsText(traverse.kind));
    lines.emplace_back();
    append(m0Lines(adjustment));
    lines.emplace_back();
    addStations(lines, adjustment);
    lines.emplace_back();
    addAngles(lines, traverse, adjustment);
    lines.emplace_back();
    addLegs(lines, adjustment);
    lines.emplace_back();
    append(adjustmentFindingLines(adjustment));
    lines.emplace_back();
    // Must come after the station table, since its text speaks of the errors and ellipses above.
    append(aPrioriLines(adjustment));
    // A null pointer means that no heights were adjusted, and the listing then ends without an
    // extra empty line.
    if (heights) {
        lines.emplace_back();
        append(heightAdjustmentLines(*heights));
    }
    return joinLinesCrLf(lines);
}

}  // namespace pelgor

#include "traverse_tools/finding_text.hpp"

#include <cmath>

#include "core/number_format.hpp"
#include "traverse/geometry.hpp"
#include "traverse/kind_texts.hpp"

namespace pelgor {

namespace {

std::string toleranceVerdict(bool outOfTolerance) {
    return outOfTolerance ? "не в допуске" : "в допуске";
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (const auto& part : parts) {
        text += (text.empty() ? "" : separator) + part;
    }
    return text;
}

}  // namespace

std::vector<std::string> findingLines(const BlunderFinding& finding) {
    std::vector<std::string> lines;
    const TraverseKind& kind = finding.kind;
    if (finding.angles.computed) {
        lines.push_back("Угловая невязка " + signedAngleText(finding.angles.misclosure) +
                        ", допустимая " + formatFixed(finding.angles.tolerance, 1) +
                        "\": " + toleranceVerdict(finding.angles.outOfTolerance));
    } else {
        lines.push_back(noAngularMisclosureText(kind.startOriented(), kind.endOriented()) + "; " +
                        std::string(NoAngleBlunderText));
    }
    if (!kind.endKnown()) {
        lines.emplace_back(NoLinearMisclosureText);
        lines.emplace_back(NoBlunderFoundOpenText);
        return lines;
    }
    // f(abs) as the listing prints it: cut to whole millimetres.
    lines.push_back("Линейная невязка " + formatFixed(finding.linear.absolute, 3) +
                    " м, допустимая " + formatFixed(finding.linearTolerance, 3) +
                    " м: " + toleranceVerdict(finding.linesOutOfTolerance));
    if (finding.angle) {
        const AngleBlunder& angle = *finding.angle;
        lines.push_back("Вероятная грубая ошибка в угле на пункте " + angle.name +
                        ": измеренный угол " + (angle.size > 0 ? "больше" : "меньше") +
                        " верного примерно на " + signedAngleText(std::fabs(angle.size)).substr(1));
    } else if (finding.line) {
        const LineBlunder& line = *finding.line;
        lines.push_back(std::string("Вероятная грубая ошибка в ") +
                        (line.legs.size() > 1 ? "одной из линий " : "линии ") +
                        joined(line.legNames, ", ") + ": измеренная длина " +
                        (line.tooLong ? "больше" : "меньше") + " верной примерно на " +
                        formatFixed(line.size, 3) + " м");
    } else if (finding.linesOutOfTolerance && !kind.startOriented() && !kind.endOriented()) {
        lines.emplace_back(NoLineBlunderOnChordText);
    } else if (finding.angles.outOfTolerance || finding.linesOutOfTolerance) {
        lines.push_back("Одиночная грубая ошибка не найдена");
    } else {
        lines.push_back("Невязки в допуске: грубых ошибок не видно");
    }
    return lines;
}

std::string observationName(const LeastSquaresAdjustment& adjustment, ObservationRef observation) {
    if (observation.kind == ObservationRef::Angle) {
        return "угол в точке " + adjustment.angles[observation.index].station;
    }
    const AdjustedLeg& leg = adjustment.legs[observation.index];
    return "линия " + leg.from + " – " + leg.to;
}

}  // namespace pelgor

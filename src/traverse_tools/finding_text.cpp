#include "traverse_tools/finding_text.hpp"

#include <cmath>

#include "core/number_format.hpp"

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

std::string signedAngleText(double decimalDegrees) {
    // Rounded to a tenth of a second first, so 59.96" carries into the minute.
    const double tenths = std::round(std::fabs(decimalDegrees) * 36000);
    const double degrees = std::floor(tenths / 36000);
    const double minutes = std::floor((tenths - degrees * 36000) / 600);
    const double seconds = (tenths - degrees * 36000 - minutes * 600) / 10;
    const std::string minutesText = formatFixed(minutes, 0);
    const std::string secondsText = formatFixed(seconds, 1);
    return std::string(decimalDegrees < 0 && tenths > 0 ? "-" : "+") + formatFixed(degrees, 0) +
           "°" + (minutes < 10 ? "0" : "") + minutesText + "'" + (seconds < 10 ? "0" : "") +
           secondsText + "\"";
}

std::vector<std::string> findingLines(const BlunderFinding& finding) {
    std::vector<std::string> lines;
    lines.push_back("Угловая невязка " + signedAngleText(finding.angularMisclosure) +
                    ", допустимая " + formatFixed(finding.angularTolerance, 1) +
                    "\": " + toleranceVerdict(finding.anglesOutOfTolerance));
    lines.push_back("Линейная невязка " + formatFixed(finding.linear.closing.distance, 3) +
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
    } else if (finding.anglesOutOfTolerance || finding.linesOutOfTolerance) {
        lines.push_back("Одиночная грубая ошибка не найдена");
    } else {
        lines.push_back("Невязки в допуске: грубых ошибок не видно");
    }
    return lines;
}

}  // namespace pelgor

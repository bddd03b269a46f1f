#include "formats/failed_checks.hpp"

#include "core/number_format.hpp"

namespace pelgor {

std::string failedChecksText(const MisclosureChecks& checks) {
    std::string text;
    if (checks.anglesOutOfTolerance) {
        text = "угловая невязка " + formatFixed(checks.angularMisclosure, 1) + "″ при допустимой " +
               formatFixed(checks.angularTolerance, 1) + "″";
    }
    if (checks.linesOutOfTolerance) {
        text += text.empty() ? "линейная невязка " : "; линейная ";
        text += formatFixed(checks.linearMisclosure, 3) + " м при допустимой " +
                formatFixed(checks.linearTolerance, 3) + " м";
    }
    return text;
}

}  // namespace pelgor

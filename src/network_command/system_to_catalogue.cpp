#include "network_command/system_to_catalogue.hpp"

#include <string_view>
#include <unordered_map>
#include <variant>

#include "core/text.hpp"
#include "formats/failed_checks.hpp"
#include "network_command/network_files.hpp"

namespace pelgor {

SystemPointsForCatalogue systemPointsForCatalogue(const NetworkComputation& computation,
                                                  bool classic) {
    SystemPointsForCatalogue points;
    points.lines = splitLines(networkPointsText(computation, classic));
    if (!points.lines.empty()) {
        points.lines.erase(points.lines.begin());  // the count line
    }
    std::unordered_map<std::string_view, const std::string*> sheetOf;
    for (const SystemPoint& point : computation.structure.points) {
        if (point.sheet >= 0) {
            sheetOf.emplace(point.name, &computation.system.sheets[point.sheet].file);
        }
    }
    for (const auto& point : computation.rigorous.points) {
        const auto standing = sheetOf.find(point.name);
        points.sheets.push_back(standing == sheetOf.end() ? std::string() : *standing->second);
    }
    std::string sheets;
    if (const auto* method = std::get_if<ClassicNodalMethod>(&computation.classic)) {
        for (const ClassicSheet& sheet : method->sheets) {
            const std::string checks = failedChecksText(
                {sheet.anglesOutOfTolerance, sheet.angularMisclosure, sheet.angularTolerance,
                 sheet.linesOutOfTolerance, sheet.fabs, computation.tolerances.absolute});
            if (!checks.empty()) {
                sheets += (sheets.empty() ? "" : ", ") + sheet.file + " (" + checks + ")";
            }
        }
    }
    if (!sheets.empty()) {
        points.question =
            "Листы системы не в допуске: " + sheets + ". Добавить пункты системы в каталог?";
    }
    return points;
}

}  // namespace pelgor

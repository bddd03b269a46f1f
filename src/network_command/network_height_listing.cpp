#include "network_command/network_height_listing.hpp"

#include <cmath>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "formats/height_adjustment_text.hpp"
#include "formats/height_listing.hpp"

namespace pelgor {

std::vector<std::string> networkHeightLines(const NetworkHeights& heights,
                                            const std::vector<std::string>& nodal) {
    std::vector<std::string> lines = heightAdjustmentLines(heights.rigorous);
    lines.emplace_back();
    lines.emplace_back("Высоты классическим методом узловых точек: высота узловой точки - среднее");
    lines.emplace_back(
        "весовое из высот, переданных к ней по листам (веса 1 / L); невязка каждого");
    lines.emplace_back("листа распределена пропорционально длинам линий");
    for (std::size_t i = 0; i < nodal.size(); ++i) {
        std::string line = "Узловая точка " + nodal[i] + ": H =";
        appendNumberField(line, heights.classic[i], 3, 12);
        lines.push_back(std::move(line));
    }
    lines.emplace_back("        Лист          L, м     n      fh, м  fh(доп.), м");
    for (const ClassicSheetHeights& sheet : heights.classicSheets) {
        const ClassicHeights& h = sheet.heights;
        std::string line = rightAligned(sheet.file, 12);
        appendNumberField(line, h.totalLength, 3, 14);
        appendNumberField(line, static_cast<double>(h.legs.size()), 0, 6);
        appendNumberField(line, h.metres(h.misclosure), 3, 11);
        appendNumberField(line, h.metres(h.tolerance), 3, 13);
        if (h.outOfTolerance) {
            line += "   " + std::string(HeightsOutOfToleranceWarning);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace pelgor

#include "formats/height_adjustment_text.hpp"

#include <cmath>
#include <limits>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "formats/adjustment_json.hpp"
#include "formats/adjustment_listing.hpp"

namespace pelgor {

std::vector<std::string> heightAdjustmentLines(const HeightAdjustmentTable& table) {
    std::vector<std::string> lines = {
        "Уравнивание высот по методу наименьших квадратов",
        "Априорная СКО превышения по линии длиной L: " + formatFixed(table.sigmaPer100m, 3) +
            " м * Sqrt(L / 100 м), веса 1 / L",
        "Число избыточных измерений " + std::to_string(table.degreesOfFreedom),
    };
    for (std::string& line : m0Lines(table.m0, table.degreesOfFreedom, table.m0Test,
                                     "Избыточных измерений нет: высоты перенесены без контроля")) {
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.emplace_back("Высоты пунктов: уравненные H, м; априорные СКО mH, м; dH: МНК минус");
    lines.emplace_back("распределение невязки пропорционально длинам линий, м");
    lines.emplace_back("   Пункт           H      mH       dH");
    for (const HeightTablePoint& point : table.points) {
        std::string line = rightAligned(point.name, 8);
        appendNumberField(line, point.adjusted.height, 3, 12);
        appendNumberField(line, point.adjusted.sigma, 4, 8);
        if (point.dh) {
            appendNumberField(line, *point.dh, 4, 9);
        }
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.emplace_back("Превышения: средние из измеренных, м, поправки v, м");
    lines.emplace_back("  Откуда     Куда    Измерено         v");
    for (const HeightTableLeg& leg : table.legs) {
        std::string line = rightAligned(leg.from, 8) + " " + rightAligned(leg.to, 8);
        appendNumberField(line, leg.measured, 3, 12);
        appendNumberField(line, leg.v, 4, 10);
        lines.push_back(std::move(line));
    }
    return lines;
}

void heightAdjustmentJson(JsonText& json, const HeightAdjustmentTable& table) {
    json.raw(" ");
    json.key("heights");
    json.raw("{\n ");
    m0Keys(json, table.m0, table.m0Test, table.degreesOfFreedom);
    json.raw(",\n ");
    json.key("sigma_100m");
    json.number(table.sigmaPer100m);
    json.raw(",\n");
    objectList(json, "points", table.points, [&](const HeightTablePoint& p) {
        json.object({"name", "h", "mh", "dh"}, [&](std::size_t i) {
            if (i == 0) {
                json.string(p.name);
                return;
            }
            const double values[] = {p.adjusted.height, p.adjusted.sigma,
                                     p.dh.value_or(std::numeric_limits<double>::quiet_NaN())};
            json.number(values[i - 1]);
        });
    });
    json.raw(",\n");
    objectList(json, "legs", table.legs, [&](const HeightTableLeg& l) {
        json.object({"from", "to", "h", "v"}, [&](std::size_t i) {
            if (i < 2) {
                json.string(i == 0 ? l.from : l.to);
                return;
            }
            json.number(i == 2 ? l.measured : l.v);
        });
    });
    json.raw("\n }");
}

}  // namespace pelgor

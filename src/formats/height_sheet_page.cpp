#include "formats/height_sheet_page.hpp"

#include <cstdint>

#include "core/number_format.hpp"

namespace pelgor {

HeightSheetPage heightSheetPage(const HeightListingInput& input) {
    const ClassicHeights& heights = *input.heights;
    const auto metres = [&](std::int64_t units) {
        return formatFixed(heights.metres(units), heights.decimals);
    };
    const auto optional = [&](const std::optional<std::int64_t>& units) {
        return units ? metres(*units) : std::string();
    };
    HeightSheetPage page;
    page.title = {"Ведомость " + std::string(input.sheetFile) + ", измерения высот " +
                  std::string(input.heightSheetFile)};
    page.table.heads = {"Пункт",    "d, м",       "h прямо, м", "h обратно, м", "h ср., м",
                        "Попр., м", "h испр., м", "H, м",       "Примечание"};
    const auto pointRow = [&](std::size_t point) {
        std::vector<std::string> row(page.table.heads.size());
        row[0] = input.points[point];
        row[7] = metres(heights.heights[point]);
        page.table.rows.push_back(std::move(row));
    };
    std::int64_t corrections = 0;
    std::int64_t corrected = 0;
    for (std::size_t i = 0; i < heights.legs.size(); ++i) {
        pointRow(i);
        const LegHeight& leg = heights.legs[i];
        std::string note;
        if (!leg.forward || !leg.backward) {
            note = leg.forward ? "только прямо" : "только обратно";
        }
        if (leg.discrepancyTooLarge) {
            note = "превышен допуск";
        }
        page.table.rows.push_back({"", formatFixed(leg.length, 3), optional(leg.forward),
                                   optional(leg.backward), metres(leg.mean), metres(leg.correction),
                                   metres(leg.corrected), "", note});
        corrections += leg.correction;
        corrected += leg.corrected;
    }
    pointRow(heights.legs.size());
    page.table.rows.push_back({"Сумма", formatFixed(heights.totalLength, 3), "", "",
                               metres(heights.sumOfMeans), metres(corrections), metres(corrected),
                               "", ""});
    page.summary = heightSummaryLines(input);
    return page;
}

HeightSheetPage heightSheetRefusalPage(const std::string& reason) {
    return {{}, {}, {reason}};
}

}  // namespace pelgor

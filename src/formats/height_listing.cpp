#include "formats/height_listing.hpp"

#include <cstddef>
#include <cstdint>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "heights/leg_difference.hpp"

namespace pelgor {

namespace {

constexpr std::string_view LineEnd = "\r\n";
// Where the H column ends: the name, d, h forward, h back, their difference,
// its limit, the mean, the correction and the corrected h before it.
constexpr std::size_t LegColumnsWidth = 8 + 10 + 11 + 11 + 10 + 8 + 10 + 8 + 10;
constexpr std::size_t HeightWidth = 11;
constexpr std::size_t RuleWidth = LegColumnsWidth + HeightWidth;

void addLine(std::string& text, std::string_view line) {
    text.append(line).append(LineEnd);
}

class ListingLines {
  public:
    explicit ListingLines(const HeightListingInput& input)
        : input_(input), heights_(*input.heights) {}

    std::string text() {
        addLine(text_, "Ведомость вычисления высот");
        addLine(text_, "Ведомость " + std::string(input_.sheetFile) + ", измерения высот " +
                           std::string(input_.heightSheetFile));
        rule();
        addLine(text_,
                "   Пункт      d, м    h прямо  h обратно  разность  допуск     h ср.   попр.   "
                "h испр.       H, м");
        rule();
        for (std::size_t i = 0; i < heights_.legs.size(); ++i) {
            pointRow(i);
            legRow(heights_.legs[i]);
        }
        pointRow(heights_.legs.size());
        rule();
        sums();
        summary();
        return std::move(text_);
    }

  private:
    double m(std::int64_t units) const { return heights_.metres(units); }

    void number(std::string& line, std::int64_t units, std::size_t width) const {
        appendNumberField(line, m(units), heights_.decimals, width);
    }

    void rule() { addLine(text_, std::string(RuleWidth, '-')); }

    void pointRow(std::size_t point) {
        std::string line = rightAligned(input_.points[point], 8);
        line.append(LegColumnsWidth - line.size(), ' ');  // a name holds at most 8 bytes
        number(line, heights_.heights[point], HeightWidth);
        addLine(text_, line);
    }

    void legRow(const LegHeight& leg) {
        std::string line(8, ' ');
        appendNumberField(line, leg.length, 3, 10);
        optionalNumber(line, leg.forward, 11);
        optionalNumber(line, leg.backward, 11);
        optionalNumber(line, leg.discrepancy, 10);
        if (leg.discrepancy) {
            number(line, leg.discrepancyLimit, 8);
        } else {
            line.append(8, ' ');
        }
        number(line, leg.mean, 10);
        number(line, leg.correction, 8);
        number(line, leg.corrected, 10);
        if (!leg.forward || !leg.backward) {
            line += leg.forward ? "   только прямо" : "   только обратно";
        }
        if (leg.discrepancyTooLarge) {
            line += "   <<< превышен допуск";
        }
        addLine(text_, line);
    }

    void optionalNumber(std::string& line, const std::optional<std::int64_t>& units,
                        std::size_t width) const {
        if (units) {
            number(line, *units, width);
        } else {
            line.append(width, ' ');
        }
    }

    void sums() {
        std::int64_t corrections = 0;
        std::int64_t corrected = 0;
        for (const LegHeight& leg : heights_.legs) {
            corrections += leg.correction;
            corrected += leg.corrected;
        }
        std::string line = "   Сумма";
        appendNumberField(line, heights_.totalLength, 3, 10);
        line.append(11 + 11 + 10 + 8, ' ');
        number(line, heights_.sumOfMeans, 10);
        number(line, corrections, 8);
        number(line, corrected, 10);
        addLine(text_, line);
    }

    void summary() {
        for (const std::string& line : heightSummaryLines(input_)) {
            addLine(text_, line);
        }
    }

    const HeightListingInput& input_;
    const ClassicHeights& heights_;
    std::string text_;
};

std::string uncheckedText(UncheckedHeights unchecked) {
    switch (unchecked) {
        case UncheckedHeights::OpenEnd:
            return "Высоты перенесены от начального пункта без контроля: ход висячий, "
                   "невязки и поправок нет";
        case UncheckedHeights::NoStartHeight:
            return "Высоты перенесены от конечного пункта без контроля: у начального пункта "
                   "нет высоты в каталоге, невязки и поправок нет";
        case UncheckedHeights::NoEndHeight:
            break;
    }
    return "Высоты перенесены от начального пункта без контроля: у конечного пункта нет "
           "высоты в каталоге, невязки и поправок нет";
}

bool anyCurvature(const ClassicHeights& heights) {
    for (const LegHeight& leg : heights.legs) {
        if (leg.length > CurvatureFromLength) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> heightSummaryLines(const HeightListingInput& input) {
    const ClassicHeights& heights = *input.heights;
    const auto number = [&](std::string& line, std::int64_t units, std::size_t width) {
        appendNumberField(line, heights.metres(units), heights.decimals, width);
    };
    std::vector<std::string> lines;
    if (heights.tie != HeightTie::Checked) {
        lines.push_back(uncheckedText(input.unchecked));
    } else {
        std::string given = "Hкон - Hнач =";
        number(given, heights.given, 10);
        lines.push_back(given + " м");
        std::string misclosure = "        fh =";
        number(misclosure, heights.misclosure, 10);
        misclosure += " м   fh(доп.) = " + formatFixed(input.toleranceCoefficient, 3) +
                      " * S / (100 * Sqrt(n)) =";
        number(misclosure, heights.tolerance, 8);
        lines.push_back(misclosure + " м,  n = " + std::to_string(heights.legs.size()));
        if (heights.outOfTolerance) {
            lines.push_back("          " + std::string(HeightsOutOfToleranceWarning));
        }
    }
    if (heights.anyDiscrepancyTooLarge) {
        lines.emplace_back(LegDiscrepancyWarning);
    }
    if (anyCurvature(heights)) {
        lines.push_back("В линиях длиннее " + formatFixed(CurvatureFromLength, 0) +
                        " м учтена поправка за кривизну Земли и рефракцию (1 - k) * "
                        "d^2 / 2R, k = " +
                        formatFixed(RefractionCoefficient, 2) +
                        ", R = " + formatFixed(EarthRadiusMetres / 1000, 0) + " км");
    }
    return lines;
}

std::string heightListingText(const HeightListingInput& input) {
    return ListingLines(input).text();
}

}  // namespace pelgor

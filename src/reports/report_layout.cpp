#include "reports/report_layout.hpp"

#include <algorithm>
#include <string_view>

#include "core/text.hpp"
#include "formats/listing_writer.hpp"
#include "traverse/kind_texts.hpp"

namespace pelgor {

namespace {

// Labels are right-aligned in bytes, so Cyrillic ones get fewer blanks.
constexpr std::size_t HeaderLabelWidth = 22;
constexpr std::size_t InstrumentLabelWidth = 35;
constexpr std::size_t SignatureWordWidth = 40;
constexpr std::size_t SignatureNameWidth = 50;

std::string headerLine(std::string_view label, const ReportHeader& header, HeaderItem item) {
    return rightAligned(label, HeaderLabelWidth) + header[item];
}

std::string signatureLine(std::string_view word, const ReportHeader& header, HeaderItem item) {
    return rightAligned(word, SignatureWordWidth) + rightAligned(header[item], SignatureNameWidth);
}

// The kind of traverse as the adjustment section of its listing states it:
// the lines that stand where an orientation point it lacks would be, the
// open end's summary line and a polygon's sums.
std::string kindLineOf(std::vector<std::string>::const_iterator section,
                       std::vector<std::string>::const_iterator end) {
    bool startOriented = true;
    bool endOriented = true;
    bool openEnd = false;
    bool closed = false;
    for (auto line = section; line != end; ++line) {
        startOriented = startOriented && *line != NoStartOrientationLine;
        endOriented = endOriented && *line != NoEndOrientationLine && *line != NoCheckLine;
        openEnd = openEnd || *line == NoCheckLine;
        closed = closed || line->starts_with(PolygonLineStart);
    }
    const std::string_view described = kindDescription(startOriented, endOriented, openEnd, closed);
    return described.empty()
               ? std::string()
               : rightAligned("Вид хода: ", HeaderLabelWidth) + std::string(described);
}

}  // namespace

std::string reportFirstLine() {
    return rightAligned("ВЕДОМОСТЬ", 56);
}

std::vector<std::string> printableReportLines(const ReportHeader& header,
                                              const std::vector<std::string>& listing) {
    std::vector<std::string> report = {
        reportFirstLine(),
        rightAligned("вычисления координат точек отдельного теодолитного хода", 78),
        "",
        headerLine("Объект: ", header, HeaderItem::Object),
        headerLine("Расположение объекта: ", header, HeaderItem::Location),
        headerLine("Заказчик: ", header, HeaderItem::Customer),
        headerLine("Подрядчик: ", header, HeaderItem::Contractor),
        headerLine("Договор: ", header, HeaderItem::Contract) +
            rightAligned(" " + header[HeaderItem::InstrumentModel] + " ", InstrumentLabelWidth) +
            header[HeaderItem::Instrument],
        headerLine("Система координат: ", header, HeaderItem::CoordinateSystem),
        headerLine("Система высот: ", header, HeaderItem::HeightSystem),
    };
    const std::string titleLine = sectionTitleLine(Section::Adjustment);
    auto title = std::find(listing.begin(), listing.end(), titleLine);
    if (title != listing.end()) {
        // Only a kind other than the one oriented at both ends is named.
        if (std::string kind = kindLineOf(title + 1, listing.end()); !kind.empty()) {
            report.push_back(std::move(kind));
        }
        report.insert(report.end(), title + 1, listing.end());
    }
    report.insert(report.end(), {
                                    "Стобар-5, Pelgor_r",
                                    "Теодолитный ход (рулетка, инвар)",
                                    "v 6.0",
                                    signatureLine("Вычислил", header, HeaderItem::ComputedBy),
                                    "",
                                    signatureLine("Проверил", header, HeaderItem::CheckedBy),
                                });
    return report;
}

}  // namespace pelgor

#include "formats/listing_writer.hpp"

#include <cmath>
#include <utility>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse_tools/angle_format.hpp"

namespace pelgor {

namespace {

constexpr std::size_t RuleLength = 107;
constexpr std::size_t MeasuredAngleWidth = 11;  // degrees, minutes and seconds

}  // namespace

// Field writers: each appends one field to the line being built. A number as
// wide as its field or wider keeps one blank before it (northings of seven
// digits fill the 11-byte X field, "-24.2" the seconds' field), so the
// columns never run together; after a literal ending in a blank none is added.
void ListingWriter::number(double value, int decimals, std::size_t width) {
    const std::string digits = formatFixed(value, decimals);
    if (digits.size() < width) {
        text_.append(width - digits.size(), ' ');
    } else if (text_.empty() || text_.back() != ' ') {
        text_ += ' ';
    }
    text_ += digits;
}

void ListingWriter::name(std::string_view pointName) {
    if (pointName.size() < NameFieldBytes) {
        text_.append(NameFieldBytes - pointName.size(), ' ');
    }
    text_ += pointName;
}

void ListingWriter::text(std::string_view literal) {
    text_ += literal;
}

void ListingWriter::endLine() {
    text_ += "\r\n";
}

// Degrees, minutes and seconds as the station lines print a measured angle.
void ListingWriter::measuredAngle(const MeasuredAngle& angle) {
    number(angle.degrees, 0, 5);
    number(angle.minutes, 0, 3);
    number(angle.seconds, 0, 3);
}

// A direction in the columns of the leg and direction lines.
void ListingWriter::direction(const DegMinSec& split) {
    number(split.degrees, 0, 32);
    number(split.minutes, 0, 3);
    number(split.seconds, 1, 5);
}

namespace {

std::string_view titleText(Section section) {
    switch (section) {
        case Section::AngularMisclosure:
            return "Определение угловой невязки";
        case Section::IncrementCorrections:
            return "Определение поправок в приращения координат";
        case Section::Adjustment:
            break;
    }
    return "уравнивание приращений координат, вычисление координат точек теодолитного хода";
}

std::size_t titleWidth(Section section) {
    switch (section) {
        case Section::AngularMisclosure:
            return 70;
        case Section::IncrementCorrections:
            return 90;
        case Section::Adjustment:
            break;
    }
    return 150;
}

}  // namespace

ListingWriter::ListingWriter(Section section) : section_(section) {}

void ListingWriter::reserveForStations(std::size_t count) {
    // A station line and a leg line take about 180 bytes together.
    text_.reserve(text_.size() + (count + 16) * 180);
}

void ListingWriter::emptyLine() {
    endLine();
}

std::string sectionTitleLine(Section section) {
    return rightAligned(titleText(section), titleWidth(section));
}

void ListingWriter::title() {
    text(sectionTitleLine(section_));
    endLine();
}

void ListingWriter::rule() {
    text_.append(RuleLength, '-');
    endLine();
}

void ListingWriter::columnHeader() {
    text(ListingColumnHeader);
    endLine();
}

void ListingWriter::controlPoint(std::string_view pointName, double x, double y, double h) {
    name(pointName);
    number(x, 3, 76);
    number(y, 3, 13);
    number(h, 3, 10);
    endLine();
}

void ListingWriter::controlDirection(const Bearing& bearing) {
    direction(bearing.split);
    number(bearing.distance, 3, 11);
    endLine();
}

void ListingWriter::station(const StationFields& f) {
    name(f.name);
    if (f.angleMeasured) {
        measuredAngle(f.angle);
    } else {
        text_.append(MeasuredAngleWidth, ' ');
    }
    switch (section_) {
        case Section::AngularMisclosure:
            number(f.x, 3, 65);
            break;
        case Section::IncrementCorrections:
            number(f.correctionSeconds, 2, 8);
            number(f.x, 3, 57);
            break;
        case Section::Adjustment:
            number(f.correctionSeconds, 2, 8);
            number(f.correctionX, 3, 35);
            number(f.correctionY, 3, 11);
            number(f.x, 3, 11);
            break;
    }
    number(f.y, 3, 13);
    if (f.h) {
        number(*f.h, 3, 10);
    }
    endLine();
}

void ListingWriter::leg(const Leg& leg, double distance) {
    direction(leg.split);
    number(distance, 3, 11);
    number(leg.dx, 3, 11);
    number(leg.dy, 3, 11);
    endLine();
}

void ListingWriter::endPointCheck(std::string_view pointName, const MeasuredAngle& angle,
                                  double correctionSeconds, double x, double y) {
    name(pointName);
    measuredAngle(angle);
    endPointFields(correctionSeconds, x, y);
    text(" (kontrol)");
    endLine();
}

void ListingWriter::endPointFields(double correctionSeconds, double x, double y) {
    if (section_ == Section::AngularMisclosure) {
        number(x, 3, 65);
    } else {
        number(correctionSeconds, 2, 8);
        number(x, 3, 57);
    }
    number(y, 3, 13);
}

void ListingWriter::endPointWithoutAngle(std::string_view pointName, double correctionSeconds,
                                         double x, double y, bool checked) {
    name(pointName);
    text_.append(MeasuredAngleWidth, ' ');
    endPointFields(correctionSeconds, x, y);
    if (checked) {
        text(" (kontrol)");
    }
    endLine();
}

void ListingWriter::note(std::string_view line) {
    text(line);
    endLine();
}

void ListingWriter::polygonSums(const PolygonSums& sums) {
    // Split in whole tenths: a sum never prints 60.0 seconds.
    const auto angle = [this](long long tenths) {
        const DegMinSec parts = partsOfTenths(static_cast<double>(tenths));
        number(parts.degrees, 0, 5);
        number(parts.minutes, 0, 3);
        number(parts.seconds, 1, 5);
    };
    text(PolygonLineStart);
    number(sums.angleCount, 0, 3);
    text(PolygonMeasuredText);
    angle(sums.measured);
    text(polygonTheoreticalText(sums.interior));
    angle(sums.theoretical);
    text(PolygonMisclosureText);
    number(static_cast<double>(sums.misclosure()) / 10, 1, 7);
    text(" сек.");
    endLine();
}

void ListingWriter::turningAngle(const DegMinSec& angle) {
    text(TurnedOntoChordLine);
    // The sign once, before the degrees: a turn of −0°30′ keeps it.
    const bool negative = angle.degrees < 0 || angle.minutes < 0 || angle.seconds < 0;
    text(negative ? " -" : "  ");
    number(std::fabs(angle.degrees), 0, 3);
    number(std::fabs(angle.minutes), 0, 3);
    number(std::fabs(angle.seconds), 1, 5);
    endLine();
}

void ListingWriter::chord(double walked, double catalogue) {
    text(ChordLineStart);
    number(walked, 3, 11);
    text(ChordLineCatalogue);
    number(catalogue, 3, 11);
    text(ChordLineRatio);
    number(walked / catalogue, 6, 10);
    endLine();
}

void ListingWriter::openEndPoint(std::string_view pointName) {
    name(pointName);
    text(OpenEndPointText);
    endLine();
}

void ListingWriter::closingDirection(const DegMinSec& split) {
    direction(split);
    endLine();
}

void ListingWriter::summaryAngle(const DegMinSec& angle, bool computed) {
    if (!computed) {
        text(rightAligned("-", MeasuredAngleWidth));
        return;
    }
    number(angle.degrees, 0, 3);
    number(angle.minutes, 0, 3);
    number(angle.seconds, 1, 5);
}

void ListingWriter::summary(const SummaryFigures& f) {
    text("      mb =");
    summaryAngle(f.angularMisclosure, f.angularComputed);
    text("               P =");
    number(f.length, 3, 12);
    number(f.sumDx, 3, 11);
    number(f.sumDy, 3, 11);
    endLine();
    if (!f.angularComputed) {
        note(f.noAngularMisclosure);
    }
    if (!f.linearChecked) {
        note(NoCheckLine);
        return;
    }

    text("mb(доп.) =");
    summaryAngle(f.angularTolerance, f.angularComputed);
    number(f.theoreticalDx, 3, 41);
    number(f.theoreticalDy, 3, 11);
    endLine();

    text("mb(доп.) = ");
    number(f.angularToleranceFactor, 0, 4);
    text("(сек.) x Sqrt(i)");
    number(f.fx, 3, 31);
    number(f.fy, 3, 11);
    endLine();

    text_.append(52, ' ');
    text("f(abs) =");
    number(f.absolute, 3, 9);
    text_.append(12, ' ');
    text("f(отн.) = 1 :");
    // A traverse that closes to the millimetre has no finite relative
    // misclosure; its denominator field then shows a dash.
    if (f.relative) {
        number(*f.relative, 0, 12);
    } else {
        text(rightAligned("-", 12));
    }
    endLine();

    text_.append(47, ' ');
    text("f(abs доп.) =");
    number(f.absoluteTolerance, 3, 9);
    text(" м");
    text_.append(5, ' ');
    text("f(отн. доп.) = 1 :");
    number(f.relativeTolerance, 0, 7);
    endLine();
}

void ListingWriter::angleWarning() {
    text_.append(10, ' ');
    text("Углы не в допуске !!!");
    endLine();
}

void ListingWriter::lineWarning() {
    text_.append(8, ' ');
    text("Линии не в допуске !!!");
    endLine();
}

void ListingWriter::lineWarningWithHint(const DegMinSec& misclosureDirection) {
    emptyLine();
    text_.append(8, ' ');
    text("Линии не в допуске !!!");
    text("Возможно, ошибка в линии с А(дир.) примерно = ");
    number(misclosureDirection.degrees, 0, 3);
    text(" +-180 градусов");
    endLine();
}

std::string ListingWriter::take() {
    return std::exchange(text_, std::string());
}

}  // namespace pelgor

#include "compute/listing_writer.hpp"

#include <utility>

#include "core/file_system.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

constexpr std::string_view ColumnHeader =
    "   Имя  |ГУ(ГГММСС)|dU,сек.| ДирУ(ГГММСС)|S гор., м|   dX, м  |   dY, м  |   X, м   |     Y, "
    "м "
    "  |   H, м |";
constexpr std::size_t RuleLength = 107;

std::string r(double value, int decimals, std::size_t width) {
    return formatFixed(value, decimals, width);
}

std::string name8(std::string_view name) {
    return rightAligned(name, NameFieldBytes);
}

// Degrees, minutes and seconds as the station lines print a measured angle.
std::string measuredAngle(const MeasuredAngle& angle) {
    return r(angle.degrees, 0, 5) + r(angle.minutes, 0, 3) + r(angle.seconds, 0, 3);
}

// A direction in the columns of the leg and direction lines.
std::string direction(const DegMinSec& split) {
    return r(split.degrees, 0, 32) + r(split.minutes, 0, 3) + r(split.seconds, 1, 5);
}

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

ListingWriter::ListingWriter(std::filesystem::path file, Section section)
    : file_(std::move(file)),
      section_(section),
      replaceFile_(section == Section::AngularMisclosure) {}

void ListingWriter::line(std::string text) {
    text_ += text;
    text_ += "\r\n";
}

void ListingWriter::emptyLine() {
    line("");
}

void ListingWriter::title() {
    line(rightAligned(titleText(section_), titleWidth(section_)));
}

void ListingWriter::rule() {
    line(std::string(RuleLength, '-'));
}

void ListingWriter::columnHeader() {
    line(std::string(ColumnHeader));
}

void ListingWriter::controlPoint(std::string_view name, double x, double y, double h) {
    line(name8(name) + r(x, 3, 76) + r(y, 3, 13) + r(h, 3, 10));
}

void ListingWriter::controlDirection(const Bearing& bearing) {
    line(direction(bearing.split) + r(bearing.distance, 3, 11));
}

void ListingWriter::station(const StationFields& f) {
    std::string text = name8(f.name) + measuredAngle(f.angle);
    switch (section_) {
        case Section::AngularMisclosure:
            text += r(f.x, 3, 65);
            break;
        case Section::IncrementCorrections:
            text += r(f.correctionSeconds, 2, 8) + r(f.x, 3, 57);
            break;
        case Section::Adjustment:
            text += r(f.correctionSeconds, 2, 8) + r(f.correctionX, 3, 35) +
                    r(f.correctionY, 3, 11) + r(f.x, 3, 11);
            break;
    }
    text += r(f.y, 3, 13);
    if (f.h) {
        text += r(*f.h, 3, 10);
    }
    line(std::move(text));
}

void ListingWriter::leg(const Leg& leg, double distance) {
    line(direction(leg.split) + r(distance, 3, 11) + r(leg.dx, 3, 11) + r(leg.dy, 3, 11));
}

void ListingWriter::endPointCheck(std::string_view name, const MeasuredAngle& angle,
                                  double correctionSeconds, double x, double y) {
    std::string text = name8(name) + measuredAngle(angle);
    if (section_ == Section::AngularMisclosure) {
        text += r(x, 3, 65);
    } else {
        text += r(correctionSeconds, 2, 8) + r(x, 3, 57);
    }
    line(text + r(y, 3, 13) + " (kontrol)");
}

void ListingWriter::closingDirection(const DegMinSec& split) {
    line(direction(split));
}

void ListingWriter::summary(const SummaryFigures& f) {
    const DegMinSec& mb = f.angularMisclosure;
    const DegMinSec& tolerance = f.angularTolerance;
    line("      mb =" + r(mb.degrees, 0, 3) + r(mb.minutes, 0, 3) + r(mb.seconds, 1, 5) +
         "               P =" + r(f.length, 3, 12) + r(f.sumDx, 3, 11) + r(f.sumDy, 3, 11));
    line("mb(доп.) =" + r(tolerance.degrees, 0, 3) + r(tolerance.minutes, 0, 3) +
         r(tolerance.seconds, 1, 5) + r(f.theoreticalDx, 3, 41) + r(f.theoreticalDy, 3, 11));
    line("mb(доп.) = " + r(f.angularToleranceFactor, 0, 4) + "(сек.) x Sqrt(i)" + r(f.fx, 3, 31) +
         r(f.fy, 3, 11));
    // A traverse that closes to the millimetre has no finite relative
    // misclosure; its denominator field then shows a dash.
    const std::string relative = f.relative ? r(*f.relative, 0, 12) : rightAligned("-", 12);
    line(std::string(52, ' ') + "f(abs) =" + r(f.absolute, 3, 9) + std::string(12, ' ') +
         "f(отн.) = 1 :" + relative);
    line(std::string(47, ' ') + "f(abs доп.) =" + r(f.absoluteTolerance, 3, 9) + " м" +
         std::string(5, ' ') + "f(отн. доп.) = 1 :" + r(f.relativeTolerance, 0, 7));
}

void ListingWriter::angleWarning() {
    line(std::string(10, ' ') + "Углы не в допуске !!!");
}

void ListingWriter::lineWarning() {
    line(std::string(8, ' ') + "Линии не в допуске !!!");
}

void ListingWriter::lineWarningWithHint(const DegMinSec& misclosureDirection) {
    emptyLine();
    line(std::string(8, ' ') + "Линии не в допуске !!!" +
         "Возможно, ошибка в линии с А(дир.) примерно = " + r(misclosureDirection.degrees, 0, 3) +
         " +-180 градусов");
}

void ListingWriter::close() {
    if (replaceFile_) {
        files::writeBytes(file_, text_);
        replaceFile_ = false;
    } else {
        files::appendBytes(file_, text_);
    }
    text_.clear();
}

}  // namespace pelgor

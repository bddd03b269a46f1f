#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "traverse/geometry.hpp"
#include "traverse/polygon_sums.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The three sections of the computation listing, one per stage.
enum class Section { AngularMisclosure = 1, IncrementCorrections = 2, Adjustment = 3 };

// The listing's column-title line, as every section writes it.
inline constexpr std::string_view ListingColumnHeader =
    "   Имя  |ГУ(ГГММСС)|dU,сек.| ДирУ(ГГММСС)|S гор., м|   dX, м  |   dY, м  |"
    "   X, м   |     Y, м   |   H, м |";

// A section's title line as it stands in the listing: the title
// right-aligned in the section's field. The printable report finds the
// adjustment section by this line.
std::string sectionTitleLine(Section section);

// The fields of a station line; which of them are written depends on the
// section.
struct StationFields {
    std::string_view name;
    MeasuredAngle angle;
    double correctionSeconds = 0;  // c in seconds: sections 2 and 3
    double correctionX = 0;        // kx·S and ky·S of the leg that starts here: section 3
    double correctionY = 0;
    double x = 0;
    double y = 0;
    std::optional<double> h;    // the start point only
    bool angleMeasured = true;  // a start by coordinates only has no angle at its start point
};

// The figures of the summary block.
struct SummaryFigures {
    DegMinSec angularMisclosure;
    double length = 0;  // P
    double sumDx = 0;
    double sumDy = 0;
    DegMinSec angularTolerance;
    double theoreticalDx = 0;
    double theoreticalDy = 0;
    double angularToleranceFactor = 0;  // the number in Edit24
    double fx = 0;
    double fy = 0;
    double absolute = 0;             // f(abs), cut to millimetres
    std::optional<double> relative;  // P / f(abs); nothing when f(abs) is 0
    double absoluteTolerance = 0;    // the number in Edit26
    double relativeTolerance = 0;    // the number in Edit25
    // Only a traverse oriented at both ends has an angular misclosure, and
    // an open end has no misclosure at all: their fields then stay empty.
    bool angularComputed = true;
    std::string noAngularMisclosure;  // the line that says why not
    bool linearChecked = true;
};

// The text of one section of "Thlst.txt": one operation per line kind, each
// line ended by CR LF. The computation writes the text to the file (section
// 1 replaces the file, sections 2 and 3 are appended).
class ListingWriter {
  public:
    explicit ListingWriter(Section section);

    void emptyLine();
    void title();
    void rule();
    void columnHeader();
    void controlPoint(std::string_view pointName, double x, double y, double h);
    void controlDirection(const Bearing& bearing);
    void station(const StationFields& fields);
    void leg(const Leg& leg, double distance);
    void endPointCheck(std::string_view pointName, const MeasuredAngle& angle,
                       double correctionSeconds, double x, double y);
    // The end point of a traverse whose end has no orientation point: no
    // angle; the end of an open traverse is a new point, not a check.
    void endPointWithoutAngle(std::string_view pointName, double correctionSeconds, double x,
                              double y, bool checked);
    // A line that says in words what the traverse's kind lacks.
    void note(std::string_view line);
    // A closed traverse's N, the sum of its polygon's angles, the
    // theoretical sum and their difference fβ.
    void polygonSums(const PolygonSums& sums);
    // The angle a traverse by coordinates only was turned by onto its chord.
    void turningAngle(const DegMinSec& angle);
    // Its chord as walked and as the catalogue gives it, and their ratio.
    void chord(double walked, double catalogue);
    // The end point of an open traverse where the end's control block stands.
    void openEndPoint(std::string_view pointName);
    void closingDirection(const DegMinSec& direction);
    void summary(const SummaryFigures& figures);
    void angleWarning();
    void lineWarning();
    // The line warning of section 2, pointing at the direction of a faulty leg.
    void lineWarningWithHint(const DegMinSec& misclosureDirection);

    // Makes room for the lines of `count` stations.
    void reserveForStations(std::size_t count);

    // The lines of the section so far; later lines start a new piece.
    std::string take();

  private:
    void number(double value, int decimals, std::size_t width);
    void name(std::string_view pointName);
    void text(std::string_view literal);
    void endLine();
    void measuredAngle(const MeasuredAngle& angle);
    void endPointFields(double correctionSeconds, double x, double y);
    void summaryAngle(const DegMinSec& angle, bool computed);
    void direction(const DegMinSec& split);

    Section section_;
    std::string text_;
};

}  // namespace pelgor

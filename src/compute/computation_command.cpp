#include "compute/computation_command.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "compute/geometry.hpp"
#include "compute/listing_writer.hpp"
#include "compute/misclosure.hpp"
#include "compute/tolerances.hpp"
#include "core/file_system.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/point_lookup.hpp"
#include "files/sheet_reading.hpp"

namespace pelgor {

namespace {

constexpr std::string_view ZeroLengthMessage =
    "Сумма длин линий хода равна 0: поправки в приращения координат вычислить нельзя. "
    "Вычисление прекращено.";

// The values one run of the command carries from stage to stage.
class TraverseComputation {
  public:
    explicit TraverseComputation(MainForm& form) : form_(form), window_(form.window) {}

    CommandResult run();

  private:
    bool normalizeInputs();
    bool inputFilesPresent();
    void showListing();
    bool betweenStages();
    CommandResult stage(Section section);
    CommandResult writeSection(ListingWriter& listing);

    void readCatalogue(const Sheet& sheet);
    // Lookup of a control point; a missing one is reported.
    std::optional<CataloguePoint> lookUp(const std::string& name);

    MainForm& form_;
    Window& window_;

    // The stage being walked.
    Section section_ = Section::AngularMisclosure;
    std::optional<Sheet> sheet_;
    std::optional<CatalogueLookups> catalogue_;
    std::string sectionText_;  // the section the last stage wrote
    CataloguePoint startOrientation_;
    CataloguePoint start_;

    int angleCount_ = 0;       // n = k + 2
    double length_ = 0;        // P of the last stage
    double misclosure_ = 0;    // f of stage 1, decimal degrees
    double correction_ = 0;    // c, decimal degrees per angle
    LinearMisclosure linear_;  // of the last of stages 1 and 2
};

CommandResult TraverseComputation::run() {
    if (!normalizeInputs()) {
        return CommandResult::Stopped;
    }
    form_.session.AuthorizationMarker = ComputedMarker;
    if (!inputFilesPresent()) {
        return CommandResult::Stopped;
    }
    window_.setPaneLines(Control::Memo3, {});
    for (Section section :
         {Section::AngularMisclosure, Section::IncrementCorrections, Section::Adjustment}) {
        if (section != Section::AngularMisclosure && !betweenStages()) {
            return CommandResult::Stopped;
        }
        if (stage(section) == CommandResult::Stopped) {
            return CommandResult::Stopped;
        }
    }
    for (Control control : {Control::Button18, Control::Button9, Control::Button6}) {
        window_.setEnabled(control, true);
    }
    showListing();
    return CommandResult::Completed;
}

// Runs both normalizations as clicks of their buttons. False when the sheet
// normalization rejected an existing sheet: reading it with a stale station
// count would misread it. A missing sheet goes on to the command's own check.
bool TraverseComputation::normalizeInputs() {
    form_.click(Control::Button7);
    return form_.click(Control::Button8) == CommandResult::Completed ||
           !files::exists(form_.file(SheetFile));
}

bool TraverseComputation::inputFilesPresent() {
    if (!files::exists(form_.file(CatalogueFile))) {
        window_.inform("В каталоге нет файла Obcat.txt");
        return false;
    }
    if (!files::exists(form_.file(SheetFile))) {
        window_.inform("В каталоге нет файла Thdat.txt");
        return false;
    }
    return true;
}

// Shows the listing in Memo3. The pane already holds the sections before the
// last one, which are the start of the file, so only the last section's lines
// are added: the pane then holds the whole file without reading it again.
void TraverseComputation::showListing() {
    if (!files::exists(form_.file(ListingFile))) {
        window_.inform("В каталоге нет файла  Thlst.txt");
        return;
    }
    LineCursor lines(sectionText_);
    std::string_view line;
    while (lines.next(line)) {
        window_.addPaneLine(Control::Memo3, std::string(line));
    }
    sectionText_ = std::string();
}

bool TraverseComputation::betweenStages() {
    showListing();
    if (length_ == 0) {
        // No correction factors exist for a traverse without length.
        window_.inform(std::string(ZeroLengthMessage));
        return false;
    }
    if (!normalizeInputs()) {
        return false;
    }
    correction_ = -misclosure_ / angleCount_;
    return inputFilesPresent();
}

// Reads the catalogue once for the four lookups of a stage. Its text is
// let go once they are answered, so that it is not held while the next
// normalization builds its own copies of the file.
void TraverseComputation::readCatalogue(const Sheet& sheet) {
    catalogue_.reset();
    catalogue_.emplace(form_.file(CatalogueFile),
                       std::initializer_list<std::string_view>{sheet.startOrientation, sheet.start,
                                                               sheet.end, sheet.endOrientation});
}

std::optional<CataloguePoint> TraverseComputation::lookUp(const std::string& name) {
    auto point = catalogue_->find(name);
    if (!point) {
        window_.inform(pointNotFoundMessage(name));
    }
    return point;
}

CommandResult TraverseComputation::stage(Section section) {
    section_ = section;
    const int stationCount = std::max(form_.session.StationCount, 0);
    angleCount_ = stationCount + 2;
    sheet_ = readSheet(form_.file(SheetFile), stationCount);
    readCatalogue(*sheet_);
    const auto startOrientation = lookUp(sheet_->startOrientation);
    if (!startOrientation) {
        return CommandResult::Stopped;
    }
    const auto start = lookUp(sheet_->start);
    if (!start) {
        return CommandResult::Stopped;
    }
    startOrientation_ = *startOrientation;
    start_ = *start;

    if (section == Section::AngularMisclosure) {
        window_.setPaneLines(Control::Memo3, {});
    }
    ListingWriter listing(form_.file(ListingFile), section);
    listing.reserveForStations(sheet_->stations.size());
    CommandResult result = CommandResult::Completed;
    try {
        result = writeSection(listing);
    } catch (...) {
        listing.close();  // what was written before the failure stays written
        throw;
    }
    sectionText_ = listing.close();
    return result;
}

CommandResult TraverseComputation::writeSection(ListingWriter& listing) {
    const Sheet& sheet = *sheet_;
    const bool adjusting = section_ == Section::Adjustment;
    // Increment corrections per metre of leg, from the figures of stage 2.
    const double kx = adjusting ? -linear_.fx / length_ : 0;
    const double ky = adjusting ? -linear_.fy / length_ : 0;
    const double c = correction_;
    const double cSeconds = c * 3600;

    if (section_ != Section::AngularMisclosure) {
        listing.emptyLine();
        listing.emptyLine();
    }
    listing.title();
    listing.rule();
    listing.columnHeader();
    listing.rule();
    const Bearing startBearing =
        InverseProblem(startOrientation_.x, startOrientation_.y, start_.x, start_.y);
    listing.controlPoint(sheet.startOrientation, startOrientation_.x, startOrientation_.y,
                         startOrientation_.h);
    listing.controlDirection(startBearing);
    listing.controlPoint(sheet.start, start_.x, start_.y, start_.h);
    listing.rule();

    // The walk: each leg starts at the station the one before reached,
    // shifted in stage 3 by the leg's own increment corrections.
    double length = 0;
    double distance = sheet.firstDistance;
    Leg leg = ComputeLeg(start_.x + kx * distance, start_.y + ky * distance,
                         startBearing.direction + 180 + c, sheet.startAngle.degrees,
                         sheet.startAngle.minutes, sheet.startAngle.seconds, distance);
    listing.station({sheet.start, sheet.startAngle, cSeconds, kx * distance, ky * distance,
                     start_.x, start_.y, start_.h});
    listing.leg(leg, distance);
    length += distance;

    std::string resultFile;
    if (adjusting) {
        resultFile = rightAligned(std::to_string(sheet.stations.size()), 10) + "\r\n";
    }
    for (const SheetStation& station : sheet.stations) {
        const double x = leg.x2;
        const double y = leg.y2;
        if (adjusting) {
            resultFile += pointLine(station.name, x, y, 0) + "\r\n";
        }
        distance = station.distance;
        listing.station({station.name, station.angle, cSeconds, kx * distance, ky * distance, x, y,
                         std::nullopt});
        leg = ComputeLeg(x + kx * distance, y + ky * distance, leg.direction + 180 + c,
                         station.angle.degrees, station.angle.minutes, station.angle.seconds,
                         distance);
        listing.leg(leg, distance);
        length += distance;
    }
    if (adjusting) {
        files::writeBytes(form_.file(ResultFile), resultFile);
    }
    length_ = length;

    const auto end = lookUp(sheet.end);
    if (!end) {
        return CommandResult::Stopped;
    }
    const auto endOrientation = lookUp(sheet.endOrientation);
    if (!endOrientation) {
        return CommandResult::Stopped;
    }

    listing.endPointCheck(sheet.end, sheet.endAngle, cSeconds, leg.x2, leg.y2);
    const double closingDirection =
        ForwardDirection(leg.direction + 180 + c, sheet.endAngle.degrees, sheet.endAngle.minutes,
                         sheet.endAngle.seconds);
    listing.closingDirection(SplitDegrees(closingDirection));
    const Bearing given = InverseProblem(end->x, end->y, endOrientation->x, endOrientation->y);
    listing.rule();
    listing.controlPoint(sheet.end, end->x, end->y, end->h);
    listing.controlDirection(given);
    listing.controlPoint(sheet.endOrientation, endOrientation->x, endOrientation->y,
                         endOrientation->h);
    listing.rule();

    if (section_ == Section::AngularMisclosure) {
        misclosure_ = angularMisclosure(closingDirection, given.direction);
    }
    // Section 3 repeats the linear figures of stage 2 and checks the closing
    // distance left after the adjustment instead.
    double checkedClosing = 0;
    if (adjusting) {
        checkedClosing = InverseProblem(leg.x2, leg.y2, end->x, end->y).distance;
    } else {
        linear_ =
            linearMisclosure({start_.x, start_.y}, {leg.x2, leg.y2}, {end->x, end->y}, length);
        checkedClosing = linear_.closing.distance;
    }

    SummaryFigures summary;
    summary.angularToleranceFactor = angularToleranceFactor(window_);
    const double tolerance = angularTolerance(summary.angularToleranceFactor, angleCount_);
    summary.angularMisclosure = SplitDegrees(misclosure_);
    summary.length = length;
    summary.sumDx = linear_.sumDx;
    summary.sumDy = linear_.sumDy;
    summary.angularTolerance = SplitDegrees(tolerance / 3600);
    summary.theoreticalDx = linear_.theoreticalDx;
    summary.theoreticalDy = linear_.theoreticalDy;
    summary.fx = linear_.fx;
    summary.fy = linear_.fy;
    summary.absolute = linear_.absolute;
    summary.relative = linear_.relative;
    summary.absoluteTolerance = absoluteLinearTolerance(window_);
    summary.relativeTolerance = relativeLinearTolerance(window_);
    listing.summary(summary);

    // Equality passes both checks.
    if (std::fabs(misclosure_) > tolerance / 3600) {
        listing.angleWarning();
        window_.inform("Углы не в допуске !!!");
    }
    if (summary.absoluteTolerance < checkedClosing) {
        if (section_ == Section::IncrementCorrections) {
            listing.lineWarningWithHint(linear_.closing.split);
        } else {
            listing.lineWarning();
        }
        window_.inform("Линии не в допуске !!!");
    }
    return CommandResult::Completed;
}

}  // namespace

CommandResult Button3Click(MainForm& form) {
    return TraverseComputation(form).run();
}

}  // namespace pelgor

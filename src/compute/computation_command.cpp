#include "compute/computation_command.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "compute/listing_writer.hpp"
#include "compute/section_rendering.hpp"
#include "compute/tolerances.hpp"
#include "compute/traverse_inputs.hpp"
#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/point_lookup.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

namespace {

// Numbers near the largest doubles read well but overflow in the walk: the
// computation stops with the input/output error before it writes them.
void requireFinite(bool finite) {
    if (!finite) {
        throw IoError("Ошибка ввода-вывода: " + std::string(OverflowingTraverseMessage));
    }
}

// The command around the compass-rule stages: before each stage it
// normalizes and reads the files again, and it renders each stage's figures
// into the listing, the result file and the panes.
class TraverseComputation {
  public:
    TraverseComputation(MainForm& form, Tolerances tolerances)
        : form_(form), window_(form.window), tolerances_(tolerances) {}

    CommandResult run();

  private:
    void showListing();
    bool betweenStages(const StageResult& finished);
    CommandResult stage(Section section);
    CommandResult writeSection(ListingWriter& listing, Section section);
    const StageResult& closeStage(Section section, Walk walk);

    // Reads the sheet and the catalogue as they stand now: the traverse
    // with the coordinates of the control points that the catalogue holds.
    void readTraverse();
    bool lookUp(ControlPoint& first, ControlPoint& second) {
        return lookUpControlPoints(window_, *catalogue_, std::array{&first, &second});
    }

    MainForm& form_;
    Window& window_;
    const Tolerances tolerances_;

    std::optional<CatalogueLookups> catalogue_;
    Traverse traverse_;
    std::string sectionText_;  // the section the last stage wrote

    WalkCorrections corrections_;
    int angularAngleCount_ = 0;  // n of stage 1, which c divides the misclosure by
    std::optional<StageResult> angular_;
    std::optional<StageResult> increments_;
    std::optional<StageResult> adjustment_;
};

CommandResult TraverseComputation::run() {
    form_.session.LastComputation.reset();
    if (!normalizeTraverseInputs(form_)) {
        return CommandResult::Stopped;
    }
    form_.session.AuthorizationMarker = ComputedMarker;
    if (!traverseInputsPresent(form_)) {
        return CommandResult::Stopped;
    }
    window_.setPaneLines(Control::Memo3, {});
    for (Section section :
         {Section::AngularMisclosure, Section::IncrementCorrections, Section::Adjustment}) {
        if (section == Section::IncrementCorrections && !betweenStages(*angular_)) {
            return CommandResult::Stopped;
        }
        if (section == Section::Adjustment && !betweenStages(*increments_)) {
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
    // The stage results move into the session: nothing of them is copied.
    form_.session.LastComputation = std::make_shared<const ComputedTraverse>(
        ComputedTraverse{std::move(traverse_), tolerances_, std::move(*angular_),
                         std::move(*increments_), std::move(*adjustment_), corrections_});
    return CommandResult::Completed;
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

bool TraverseComputation::betweenStages(const StageResult& finished) {
    showListing();
    if (finished.walk.length == 0) {
        // No correction factors exist for a traverse without length.
        window_.inform(std::string(ZeroLengthTraverseMessage));
        return false;
    }
    return normalizeTraverseInputs(form_) && traverseInputsPresent(form_);
}

void TraverseComputation::readTraverse() {
    traverse_ = readTraverseSheet(form_);
    // One reading of the catalogue serves the stage's four lookups; its text
    // is let go before the next normalization builds its own copies.
    catalogue_.reset();
    catalogue_.emplace(controlPointLookups(form_, traverse_));
}

CommandResult TraverseComputation::stage(Section section) {
    readTraverse();
    if (traverse_.kind != TraverseKind{}) {
        window_.inform(std::string(KindNotComputedYetMessage));
        return CommandResult::Stopped;
    }
    if (!lookUp(traverse_.startOrientation, traverse_.start)) {
        return CommandResult::Stopped;
    }
    if (section == Section::AngularMisclosure) {
        window_.setPaneLines(Control::Memo3, {});
    }
    ListingWriter listing(form_.file(ListingFile), section);
    listing.reserveForStations(traverse_.stations.size());
    CommandResult result = CommandResult::Completed;
    try {
        result = writeSection(listing, section);
    } catch (...) {
        listing.close();  // what was written before the failure stays written
        throw;
    }
    sectionText_ = listing.close();
    return result;
}

CommandResult TraverseComputation::writeSection(ListingWriter& listing, Section section) {
    switch (section) {
        case Section::AngularMisclosure:
            corrections_ = {};
            break;
        case Section::IncrementCorrections:
            corrections_ = {angleCorrection(*angular_, angularAngleCount_), 0, 0};
            break;
        case Section::Adjustment:
            corrections_ = *incrementCorrections(*increments_, corrections_.angle);
            break;
    }
    Walk walk = walkTraverse(traverse_, corrections_);
    requireFinite(isFinite(walk));
    writeSectionHead(listing, section, traverse_, walk);
    writeWalkLines(listing, traverse_, walk, corrections_);
    if (section == Section::Adjustment) {
        std::string resultFile =
            rightAligned(std::to_string(traverse_.stations.size()), 10) + "\r\n";
        for (const ControlPoint& station : adjustedStations(traverse_, walk)) {
            resultFile += pointLine(station.name, station.x, station.y, 0) + "\r\n";
        }
        files::writeBytes(form_.file(ResultFile), resultFile);
    }
    if (!lookUp(traverse_.end, traverse_.endOrientation)) {
        return CommandResult::Stopped;
    }
    const StageResult& result = closeStage(section, std::move(walk));
    requireFinite(isFinite(result));
    writeSectionTail(listing, section, traverse_, result, corrections_, tolerances_);
    if (result.angles.outOfTolerance) {
        window_.inform("Углы не в допуске !!!");
    }
    if (result.linesOutOfTolerance) {
        window_.inform("Линии не в допуске !!!");
    }
    return CommandResult::Completed;
}

const StageResult& TraverseComputation::closeStage(Section section, Walk walk) {
    switch (section) {
        case Section::AngularMisclosure:
            angular_ = angularMisclosureStage(traverse_, std::move(walk), tolerances_);
            angularAngleCount_ = traverse_.angleCount();
            return *angular_;
        case Section::IncrementCorrections:
            increments_ =
                incrementCorrectionStage(traverse_, std::move(walk), tolerances_, *angular_);
            return *increments_;
        case Section::Adjustment:
            break;
    }
    adjustment_ = adjustmentStage(traverse_, std::move(walk), tolerances_, *angular_, *increments_);
    return *adjustment_;
}

}  // namespace

CommandResult computeCoordinates(MainForm& form) {
    // The tolerances are checked before any file is touched: a field that is
    // not a number leaves every file and pane as it was.
    return computeCoordinates(form, readTolerances(form.window));
}

CommandResult computeCoordinates(MainForm& form, const Tolerances& tolerances) {
    return TraverseComputation(form, tolerances).run();
}

}  // namespace pelgor

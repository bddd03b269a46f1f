#include "compute/computation.hpp"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "compute/height_sheet_normalization.hpp"
#include "compute/traverse_inputs.hpp"
#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/folder_traverse_reading.hpp"
#include "files/height_sheet_file.hpp"
#include "files/point_lookup.hpp"
#include "formats/height_listing.hpp"
#include "formats/listing_sections.hpp"
#include "formats/listing_writer.hpp"
#include "formats/result_file.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

namespace {

// Numbers near the largest doubles read well but overflow in the walk: the
// computation stops with the input/output error before it writes them.
void requireFinite(bool finite) {
    if (!finite) {
        throw IoError("Ошибка ввода-вывода: " + std::string(OverflowingTraverseMessage));
    }
}

// The computation around the compass-rule stages: before each stage it
// normalizes and reads the files again, and it renders each stage's figures
// into the listing and the result file.
class TraverseComputation {
  public:
    TraverseComputation(const ComputationRequest& request, ComputationFrontEnd& frontEnd)
        : folder_(request.folder),
          tolerances_(request.tolerances),
          heightCoefficient_(request.tolerances.heightFactor),
          frontEnd_(frontEnd) {}

    ComputationResult run();

  private:
    bool normalizeInputs();
    bool normalizeHeightSheet();
    std::vector<double> computeHeights();
    void showListing();
    bool betweenStages(const StageResult& finished);
    CommandResult stage(Section section);
    CommandResult writeSection(ListingWriter& listing, Section section);
    const StageResult& closeStage(Section section, Walk walk);

    // Reads the sheet and the catalogue as they stand now: the traverse
    // with the coordinates of the control points that the catalogue holds.
    void readTraverse();
    bool lookUp(std::initializer_list<ControlPoint*> points) {
        return lookUpControlPoints(frontEnd_, *catalogue_,
                                   std::span<ControlPoint* const>(points.begin(), points.size()));
    }
    bool lookUpBeforeTheWalk();
    std::filesystem::path file(std::string_view name) const { return folder_ / name; }

    const std::filesystem::path folder_;
    const Tolerances tolerances_;
    const double heightCoefficient_;
    ComputationFrontEnd& frontEnd_;

    NormalizedInputs inputs_;
    std::optional<CatalogueLookups> catalogue_;
    Traverse traverse_;
    std::string sectionText_;            // the section the last stage wrote
    std::optional<bool> openEndAnswer_;  // asked once, before the first section

    WalkCorrections corrections_;
    int angularAngleCount_ = 0;  // n of stage 1, which c divides the misclosure by
    std::optional<StageResult> angular_;
    std::optional<StageResult> increments_;
    std::optional<StageResult> adjustment_;
    // The legs of the height sheet, when the folder has one.
    std::optional<std::vector<LegObservations>> heightLegs_;
    std::optional<ClassicHeights> heights_;
};

ComputationResult TraverseComputation::run() {
    const ComputationResult stopped;
    if (!normalizeInputs() || !normalizeHeightSheet()) {
        return stopped;
    }
    frontEnd_.clearListing();
    for (Section section :
         {Section::AngularMisclosure, Section::IncrementCorrections, Section::Adjustment}) {
        if (section == Section::IncrementCorrections && !betweenStages(*angular_)) {
            return stopped;
        }
        if (section == Section::Adjustment && !betweenStages(*increments_)) {
            return stopped;
        }
        if (stage(section) == CommandResult::Stopped) {
            return stopped;
        }
    }
    showListing();
    // The stage results move into the result: nothing of them is copied.
    return {CommandResult::Completed,
            std::make_shared<const ComputedTraverse>(
                ComputedTraverse{std::move(traverse_), tolerances_, std::move(*angular_),
                                 std::move(*increments_), std::move(*adjustment_), corrections_}),
            std::move(heights_)};
}

// The height sheet is checked against the sheet's legs before anything of
// the computation is written.
bool TraverseComputation::normalizeHeightSheet() {
    auto legs = normalizeFolderHeightSheet(folder_, readTraverseSheet(folder_, inputs_));
    if (const auto* stop = std::get_if<Stop>(&legs)) {
        frontEnd_.inform(stop->message);
        return false;
    }
    heightLegs_ = std::move(std::get<std::optional<std::vector<LegObservations>>>(legs));
    return true;
}

// The classic heights into "Thlst_h.txt"; the heights of the new points, or
// nothing when no end has a known height (then said in the listing too).
std::vector<double> TraverseComputation::computeHeights() {
    auto computed = heightsOfTraverse(traverse_, *heightLegs_, heightCoefficient_);
    if (const auto* stop = std::get_if<Stop>(&computed)) {
        files::writeBytes(file(HeightListingFile),
                          "Ведомость вычисления высот\r\n" + stop->message + "\r\n");
        frontEnd_.inform(stop->message);
        return {};
    }
    heights_ = std::move(std::get<ClassicHeights>(computed));
    const std::string heightSheet = heightSheetName(SheetFile);
    HeightListingInput listing{SheetFile,
                               heightSheet,
                               traverse_.pointNames(),
                               &*heights_,
                               uncheckedHeightsOf(traverse_),
                               heightCoefficient_};
    files::writeBytes(file(HeightListingFile), heightListingText(listing));
    if (heights_->outOfTolerance) {
        frontEnd_.inform(std::string(HeightsOutOfToleranceWarning));
    }
    if (heights_->anyDiscrepancyTooLarge) {
        frontEnd_.inform(std::string(LegDiscrepancyWarning));
    }
    return newPointHeights(traverse_, *heights_);
}

// Both normalizations, once both files are there.
bool TraverseComputation::normalizeInputs() {
    if (missingTraverseFile(folder_)) {
        // The project counts as computed, as after normalizations that
        // found nothing to read.
        frontEnd_.inputsNormalized();
    }
    auto inputs = normalizeFolderInputs(folder_, frontEnd_);
    if (!inputs) {
        return false;
    }
    inputs_ = *std::move(inputs);
    frontEnd_.inputsNormalized();
    return true;
}

// Shows the listing. The front end already holds the sections before the
// last one, which are the start of the file, so only the last section's
// lines are added.
void TraverseComputation::showListing() {
    if (!files::exists(file(ListingFile))) {
        frontEnd_.inform("В каталоге нет файла  Thlst.txt");
        return;
    }
    LineCursor lines(sectionText_);
    std::string_view line;
    while (lines.next(line)) {
        frontEnd_.addListingLine(line);
    }
    sectionText_ = std::string();
}

bool TraverseComputation::betweenStages(const StageResult& finished) {
    showListing();
    if (finished.walk.length == 0) {
        // No correction factors exist for a traverse without length.
        frontEnd_.inform(std::string(ZeroLengthTraverseMessage));
        return false;
    }
    return normalizeInputs();
}

void TraverseComputation::readTraverse() {
    traverse_ = readTraverseSheet(folder_, inputs_);
    // One reading of the catalogue serves the stage's four lookups; its text
    // is let go before the next normalization builds its own copies.
    catalogue_.reset();
    catalogue_.emplace(controlPointLookups(folder_, inputs_, traverse_));
}

CommandResult TraverseComputation::stage(Section section) {
    readTraverse();
    if (!lookUpBeforeTheWalk()) {
        return CommandResult::Stopped;
    }
    if (section == Section::AngularMisclosure) {
        frontEnd_.clearListing();
    }
    ListingWriter listing(section);
    listing.reserveForStations(traverse_.stations.size());
    // The first section replaces the listing, the later ones follow it.
    auto keep = [&] {
        std::string text = listing.take();
        if (section == Section::AngularMisclosure) {
            files::writeBytes(file(ListingFile), text);
        } else {
            files::appendBytes(file(ListingFile), text);
        }
        return text;
    };
    CommandResult result = CommandResult::Completed;
    try {
        result = writeSection(listing, section);
    } catch (...) {
        keep();  // what was written before the failure stays written
        throw;
    }
    sectionText_ = keep();
    return result;
}

bool TraverseComputation::lookUpBeforeTheWalk() {
    return lookUpPointsBeforeTheWalk(frontEnd_, *catalogue_, traverse_, openEndAnswer_);
}

CommandResult TraverseComputation::writeSection(ListingWriter& listing, Section section) {
    switch (section) {
        case Section::AngularMisclosure:
            corrections_ = {};
            break;
        case Section::IncrementCorrections:
            corrections_ = angleCorrections(*angular_, traverse_.kind, angularAngleCount_);
            break;
        case Section::Adjustment:
            corrections_ = *incrementCorrections(*increments_, corrections_);
            break;
    }
    Walk walk = walkTraverse(traverse_, corrections_);
    requireFinite(isFinite(walk));
    writeSectionHead(listing, section, traverse_, walk);
    writeWalkLines(listing, traverse_, walk, corrections_);
    if (section == Section::Adjustment) {
        std::vector<double> heights;
        if (heightLegs_) {
            // The heights close on the end point's: it is looked up before
            // the result file is written.
            if (traverse_.kind == TraverseKind{} &&
                !lookUp({&traverse_.end, &traverse_.endOrientation})) {
                return CommandResult::Stopped;
            }
            heights = computeHeights();
        }
        files::writeBytes(file(ResultFile), resultFileText(traverse_, walk, heights));
    }
    if (traverse_.kind == TraverseKind{} && !lookUp({&traverse_.end, &traverse_.endOrientation})) {
        return CommandResult::Stopped;
    }
    const StageResult& result = closeStage(section, std::move(walk));
    requireFinite(isFinite(result));
    writeSectionTail(listing, section, traverse_, result, corrections_, tolerances_);
    if (result.angles.outOfTolerance) {
        frontEnd_.inform("Углы не в допуске !!!");
    }
    if (result.linesOutOfTolerance) {
        frontEnd_.inform("Линии не в допуске !!!");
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

ComputationResult computeTraverse(const ComputationRequest& request,
                                  ComputationFrontEnd& frontEnd) {
    return TraverseComputation(request, frontEnd).run();
}

}  // namespace pelgor

#include "catalogue/stations_to_catalogue.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/points_to_catalogue.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "form_commands/tolerance_fields.hpp"
#include "formats/failed_checks.hpp"
#include "formats/result_file.hpp"
#include "input_file_commands/catalogue_normalization.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

namespace {

// The failing checks of a computed traverse, as the question names them;
// empty when the traverse is within its tolerances.
std::string failedChecks(const ComputedTraverse& computed) {
    const AngularCheck& angles = computed.angular.angles;
    const StageResult& lines = computed.increments;
    return failedChecksText({angles.outOfTolerance, angles.misclosure * 3600, angles.tolerance,
                             lines.linesOutOfTolerance, lines.checkedClosing,
                             computed.tolerances.absolute});
}

// The heights "Pelgor.txt" holds for the new points of a traverse: those of
// the folder's height sheet, none (H 0.000) without one or without a known
// height. Nothing when the height sheet does not fit (the user is told).
std::optional<std::vector<double>> resultHeights(MainForm& form, const Traverse& traverse) {
    auto legs = readFolderHeightLegs(std::filesystem::path(form.session.WorkingDirectory), traverse,
                                     SheetFile);
    if (const auto* stop = std::get_if<Stop>(&legs)) {
        form.window.inform(stop->message);
        return std::nullopt;
    }
    const auto& read = std::get<std::optional<std::vector<LegObservations>>>(legs);
    if (!read) {
        return std::vector<double>();
    }
    // The tolerance judges the misclosure only; the heights do not depend on it.
    const auto heights = heightsOfTraverse(traverse, *read, DefaultHeightToleranceFactor);
    if (const auto* computed = std::get_if<ClassicHeights>(&heights)) {
        return newPointHeights(traverse, *computed);
    }
    return std::vector<double>();
}

// The traverse computed in memory from the folder's catalogue and sheet (and
// height sheet), when "Pelgor.txt" holds exactly its stations; otherwise the
// user is told why nothing is added.
std::optional<ComputedTraverse> traverseOfTheResult(MainForm& form,
                                                    const std::filesystem::path& resultPath,
                                                    bool openEnd) {
    auto computed = computeFolderTraverse(std::filesystem::path(form.session.WorkingDirectory),
                                          readTolerances(form.window), openEnd);
    if (const auto* stop = std::get_if<Stop>(&computed)) {
        form.window.inform(stop->message);
        return std::nullopt;
    }
    auto& traverse = std::get<ComputedTraverse>(computed);
    const auto heights = resultHeights(form, traverse.traverse);
    if (!heights) {
        return std::nullopt;
    }
    if (files::readBytes(resultPath) !=
        resultFileText(traverse.traverse, traverse.adjustment.walk, *heights)) {
        form.window.inform(std::string(ResultNotOfTheSheetMessage));
        return std::nullopt;
    }
    return std::move(traverse);
}

// What to ask before the stations go into the catalogue: nothing for a
// traverse checked and within its tolerances.
std::string questionBeforeAdding(const ComputedTraverse& computed) {
    if (computed.traverse.kind.openEnd) {
        return std::string(OpenEndToCatalogueQuestion);
    }
    const std::string checks = failedChecks(computed);
    return checks.empty() ? std::string()
                          : "Ход не в допуске (" + checks + "). Добавить пункты хода в каталог?";
}

// Whether the stations of a traverse out of tolerance, or unchecked, go into
// the catalogue.
bool addDespite(MainForm& form, const std::string& question, OutOfTolerance policy) {
    switch (policy) {
        case OutOfTolerance::Ask:
            return form.window.ask("Точки ТТ в ob.cat", question);
        case OutOfTolerance::Refuse:
            form.window.inform(question + "\nЧтобы добавить их, повторите команду с --force");
            return false;
        case OutOfTolerance::Add:
            break;
    }
    return true;
}

}  // namespace

CommandResult addStationsToCatalogue(MainForm& form) {
    return addStationsToCatalogue(form, OutOfTolerance::Ask, true);
}

CommandResult addStationsToCatalogue(MainForm& form, OutOfTolerance policy, bool openEnd) {
    const auto cataloguePath = form.file(CatalogueFile);
    if (!files::exists(cataloguePath)) {
        form.window.inform("В каталоге нет файла  Obcat.txt");
        return CommandResult::Stopped;
    }
    const auto resultPath = form.file(ResultFile);
    if (!files::exists(resultPath)) {
        form.window.inform("В каталоге нет файла  Pelgor.txt");
        return CommandResult::Stopped;
    }
    std::vector<std::string> stations = files::readLines(resultPath);
    if (!stations.empty()) {
        stations.erase(stations.begin());  // the count of stations
    }
    // No check against the names already there; the count line is left to
    // the normalization.
    std::string catalogue = files::readBytes(cataloguePath);
    // Checked whole before the stations are appended: a catalogue the
    // normalization would refuse is left as it is.
    if (const auto refusal = catalogueRefusal(catalogue)) {
        form.window.inform(*refusal);
        return CommandResult::Stopped;  // nothing copied: the command stays available
    }
    // Only the stations of the traverse the folder's files give now, and of
    // one within its tolerances unless the user wants it anyway.
    const auto computed = traverseOfTheResult(form, resultPath, openEnd);
    if (!computed) {
        return CommandResult::Stopped;
    }
    if (const std::string question = questionBeforeAdding(*computed);
        !question.empty() && !addDespite(form, question, policy)) {
        return CommandResult::Stopped;
    }
    bool copied = false;
    const CommandResult added = appendPointsToCatalogue(
        form, {stations, "Точки хода", ResultFile}, std::move(catalogue), [&] {
            copied = true;
            form.window.addPaneLine(Control::Memo3, "---------------------------");
        });
    if (copied) {
        form.window.setEnabled(Control::Button18, false);  // until the next computation
    }
    return added;
}

}  // namespace pelgor

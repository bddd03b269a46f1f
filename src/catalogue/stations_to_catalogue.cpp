#include "catalogue/stations_to_catalogue.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "catalogue/catalogue_text.hpp"
#include "core/file_system.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "files/catalogue_normalization.hpp"
#include "files/file_names.hpp"
#include "form_commands/tolerance_fields.hpp"
#include "formats/result_file.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {

namespace {

constexpr std::size_t NamesListed = 20;

// The stations whose names the catalogue now holds more than once, in the
// order of the result file.
std::vector<std::string> stationsStandingTwice(const std::vector<std::string>& resultLines,
                                               const std::string& catalogue) {
    std::unordered_map<std::string, int> counts;
    for (const std::string& line : resultLines) {
        counts.emplace(std::string(trimmed(std::string_view(line).substr(0, NameFieldBytes))), 0);
    }
    LineCursor lines(catalogue);
    std::string_view line;
    lines.next(line);  // the count line
    while (lines.next(line)) {
        const auto found = counts.find(std::string(trimmed(line.substr(0, NameFieldBytes))));
        if (found != counts.end()) {
            ++found->second;
        }
    }
    std::vector<std::string> twice;
    for (const std::string& line : resultLines) {
        const std::string name(trimmed(std::string_view(line).substr(0, NameFieldBytes)));
        auto found = counts.find(name);
        if (found != counts.end() && found->second > 1) {
            twice.push_back(name);
            found->second = 0;  // named once
        }
    }
    return twice;
}

std::string standingTwiceMessage(const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < NamesListed; ++i) {
        list += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > NamesListed) {
        list += " и еще " + std::to_string(names.size() - NamesListed);
    }
    return "Точки хода записаны в каталоге Obcat.txt не один раз: " + list +
           ". При вычислении из каталога берется первая запись пункта с таким именем.";
}

// The failing checks of a computed traverse, as the question names them;
// empty when the traverse is within its tolerances.
std::string failedChecks(const ComputedTraverse& computed) {
    const AngularCheck& angles = computed.angular.angles;
    const StageResult& lines = computed.increments;
    std::string checks;
    if (angles.outOfTolerance) {
        checks = "угловая невязка " + formatFixed(angles.misclosure * 3600, 1) +
                 "″ при допустимой " + formatFixed(angles.tolerance, 1) + "″";
    }
    if (lines.linesOutOfTolerance) {
        checks += checks.empty() ? "линейная невязка " : "; линейная ";
        checks += formatFixed(lines.checkedClosing, 3) + " м при допустимой " +
                  formatFixed(computed.tolerances.absolute, 3) + " м";
    }
    return checks;
}

// The traverse computed in memory from the folder's catalogue and sheet,
// when "Pelgor.txt" holds exactly its stations; otherwise the user is told
// why nothing is added.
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
    if (files::readBytes(resultPath) !=
        resultFileText(traverse.traverse, traverse.adjustment.walk)) {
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
    // The stations' lines are checked as the catalogue will check them: a
    // name it cannot hold would make every later catalogue command refuse it.
    // Behind a count line, their line numbers are those of Pelgor.txt.
    std::string appended = joinLinesCrLf(stations);
    if (const auto refusal = catalogueRefusal("0\r\n" + appended)) {
        form.window.inform(
            "Точки хода из Pelgor.txt не дописаны в каталог Obcat.txt. Файл "
            "Pelgor.txt: " +
            *refusal);
        return CommandResult::Stopped;
    }
    appendCatalogueLines(catalogue, appended);
    files::writeBytes(cataloguePath, catalogue, files::AtLink::Follow);

    form.window.addPaneLine(Control::Memo3, "---------------------------");
    const CommandResult normalization = form.click(Control::Button7);
    form.window.setEnabled(Control::Button18, false);
    if (normalization == CommandResult::Completed) {
        // Appending again after a new computation leaves the old coordinates
        // first, where the lookup finds them: the user is told.
        const auto twice = stationsStandingTwice(stations, files::readBytes(cataloguePath));
        if (!twice.empty()) {
            form.window.inform(standingTwiceMessage(twice));
        }
    }
    return normalization;
}

}  // namespace pelgor

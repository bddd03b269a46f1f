#include "catalogue/points_to_catalogue.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "catalogue/catalogue_text.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/normalization_text.hpp"
#include "input_file_commands/catalogue_normalization.hpp"

namespace pelgor {

namespace {

constexpr std::size_t NamesListed = 20;

std::string nameOf(std::string_view line) {
    return std::string(trimmed(line.substr(0, NameFieldBytes)));
}

// The new points whose names the catalogue now holds more than once, in
// their own order.
std::vector<std::string> pointsStandingTwice(const std::vector<std::string>& pointLines,
                                             const std::string& catalogue) {
    std::unordered_map<std::string, int> counts;
    for (const std::string& line : pointLines) {
        counts.emplace(nameOf(line), 0);
    }
    LineCursor lines(catalogue);
    std::string_view line;
    lines.next(line);  // the count line
    while (lines.next(line)) {
        const auto found = counts.find(nameOf(line));
        if (found != counts.end()) {
            ++found->second;
        }
    }
    std::vector<std::string> twice;
    for (const std::string& line : pointLines) {
        const std::string name = nameOf(line);
        auto found = counts.find(name);
        if (found != counts.end() && found->second > 1) {
            twice.push_back(name);
            found->second = 0;  // named once
        }
    }
    return twice;
}

std::string standingTwiceMessage(std::string_view what, const std::vector<std::string>& names) {
    std::string list;
    for (std::size_t i = 0; i < names.size() && i < NamesListed; ++i) {
        list += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > NamesListed) {
        list += " и еще " + std::to_string(names.size() - NamesListed);
    }
    return std::string(what) + " записаны в каталоге Obcat.txt не один раз: " + list +
           ". При вычислении из каталога берется первая запись пункта с таким именем.";
}

}  // namespace

CommandResult appendPointsToCatalogue(MainForm& form, const PointsForCatalogue& points,
                                      const std::function<void()>& written) {
    const auto cataloguePath = form.file(CatalogueFile);
    if (!files::exists(cataloguePath)) {
        form.window.inform("В каталоге нет файла  Obcat.txt");
        return CommandResult::Stopped;
    }
    return appendPointsToCatalogue(form, points, files::readBytes(cataloguePath), written);
}

CommandResult appendPointsToCatalogue(MainForm& form, const PointsForCatalogue& points,
                                      std::string catalogue, const std::function<void()>& written) {
    const auto cataloguePath = form.file(CatalogueFile);
    // A catalogue the normalization would refuse is left as it is.
    if (const auto refusal = catalogueRefusal(catalogue)) {
        form.window.inform(*refusal);
        return CommandResult::Stopped;
    }
    // The new lines are checked as the catalogue will check them: a name it
    // cannot hold would make every later catalogue command refuse it.
    // Behind a count line, their line numbers are those of their file.
    const std::string appended = joinLinesCrLf(points.lines);
    if (const auto refusal = catalogueRefusal("0\r\n" + appended)) {
        form.window.inform(std::string(points.what) + " из " + std::string(points.file) +
                           " не дописаны в каталог Obcat.txt. Файл " + std::string(points.file) +
                           ": " + *refusal);
        return CommandResult::Stopped;
    }
    appendCatalogueLines(catalogue, appended);
    files::writeBytes(cataloguePath, catalogue, files::AtLink::Follow);
    if (written) {
        written();
    }

    const CommandResult normalization = form.click(Control::Button7);
    if (normalization == CommandResult::Completed) {
        // Appending again after a new computation leaves the old coordinates
        // first, where the lookup finds them: the user is told.
        const auto twice = pointsStandingTwice(points.lines, files::readBytes(cataloguePath));
        if (!twice.empty()) {
            form.window.inform(standingTwiceMessage(points.what, twice));
        }
    }
    return normalization;
}

}  // namespace pelgor

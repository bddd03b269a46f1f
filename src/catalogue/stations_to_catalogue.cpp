#include "catalogue/stations_to_catalogue.hpp"

#include <string>
#include <vector>

#include "catalogue/catalogue_text.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"

namespace pelgor {

CommandResult addStationsToCatalogue(MainForm& form) {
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
    appendCatalogueLines(catalogue, joinLinesCrLf(stations));
    files::writeBytes(cataloguePath, catalogue, files::AtLink::Follow);

    form.window.addPaneLine(Control::Memo3, "---------------------------");
    const CommandResult normalization = form.click(Control::Button7);
    form.window.setEnabled(Control::Button18, false);
    return normalization;
}

}  // namespace pelgor

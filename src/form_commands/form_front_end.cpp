#include "form_commands/form_front_end.hpp"

#include <string>
#include <utility>

#include "core/file_system.hpp"
#include "files/file_names.hpp"

namespace pelgor {

std::optional<NormalizedInputs> FormFrontEnd::normalizeInputs() {
    // A file that is missing is said by the presence check after; one the
    // normalization refuses stops the command here.
    for (const auto& [control, file] :
         {std::pair{Control::Button7, CatalogueFile}, std::pair{Control::Button8, SheetFile}}) {
        if (form_.click(control) != CommandResult::Completed && files::exists(form_.file(file))) {
            return std::nullopt;
        }
    }
    return NormalizedInputs{form_.session.StationCount, form_.session.SheetStart,
                            form_.session.SheetEnd, form_.session.LastNormalizedCatalogue};
}

void FormFrontEnd::inform(const std::string& message) {
    form_.window.inform(message);
}

void FormFrontEnd::inputsNormalized() {
    form_.session.AuthorizationMarker = ComputedMarker;
}

void FormFrontEnd::clearListing() {
    form_.window.setPaneLines(Control::Memo3, {});
}

void FormFrontEnd::addListingLine(std::string_view line) {
    form_.window.addPaneLine(Control::Memo3, std::string(line));
}

}  // namespace pelgor

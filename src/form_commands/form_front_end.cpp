/*
 * Passes the computation's requests on to the main window, and hands back from the session what
 * the two normalizing clicks left there.
 */
#include "form_commands/form_front_end.hpp"

#include <string>
#include <utility>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "traverse/kind_texts.hpp"

namespace pelgor {

std::optional<NormalizedInputs> FormFrontEnd::normalizeInputs() {
    for (const Control normalization : {Control::Button7, Control::Button8}) {
        // Button8 is not clicked unless Button7 completed; an empty result tells the caller that
        // one of them did not complete.
        if (form_.click(normalization) != CommandResult::Completed) {
            return std::nullopt;
        }
    }
    // Read after both clicks, because these session fields hold the results of the normalizations.
    return NormalizedInputs{form_.session.StationCount, form_.session.SheetStart,
                            form_.session.SheetEnd, form_.session.LastNormalizedCatalogue};
}

void FormFrontEnd::inform(const std::string& message) {
    form_.window.inform(message);
}

bool FormFrontEnd::agreeToOpenEnd(const std::string& endName) {
    return form_.window.ask(std::string(OpenEndQuestionTitle), openEndQuestion(endName));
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

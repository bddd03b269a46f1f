#include "catalogue/catalogue_text.hpp"

#include <utility>

#include "core/text.hpp"

namespace pelgor {

void appendCatalogueLines(std::string& catalogue, std::string_view lines) {
    if (lines.empty()) {
        return;
    }
    if (catalogue.empty()) {
        catalogue.append("     0\r\n");
    } else if (catalogue.back() != '\n' && catalogue.back() != '\r') {
        catalogue.append("\r\n");
    }
    catalogue.append(lines);
}

void showCatalogueText(MainForm& form, std::string catalogue) {
    PaneText pane = PaneText::fromText(std::move(catalogue));
    pane.append("");
    form.window.setPaneLines(Control::Memo1, std::move(pane));
}

}  // namespace pelgor

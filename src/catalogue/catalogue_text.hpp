#pragma once

#include <string>
#include <string_view>

#include "form/main_form.hpp"

namespace pelgor {

// Adds lines (each already ended by CR LF) at the end of a catalogue's text.
// A last line without its line break gets one first, so that the first new
// line does not join it; a text without any line gets a count line first, so
// that the first new point is not taken for the count (the normalization
// recounts it). With nothing to add the text stays as it is.
void appendCatalogueLines(std::string& catalogue, std::string_view lines);

// Memo1 shows every line of the catalogue's text, then one empty line.
void showCatalogueText(MainForm& form, std::string catalogue);

}  // namespace pelgor

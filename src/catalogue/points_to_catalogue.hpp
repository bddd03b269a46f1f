#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form/main_form.hpp"

namespace pelgor {

// New points for the catalogue: point lines as a result file holds them
// (behind its count line, which is not among them), what they are in the
// messages ("Точки хода") and the file whose lines they are.
struct PointsForCatalogue {
    std::vector<std::string> lines;
    std::string_view what;
    std::string_view file;
};

// Appends the points to "Obcat.txt": the whole catalogue and the new lines
// are checked first, as the catalogue's normalization will check them, and
// nothing is written when either is refused; then `written` runs, the
// catalogue is normalized (Button7) and the points whose names it now holds
// twice are named. Stopped when the catalogue is missing, a check refuses or
// the normalization stops.
CommandResult appendPointsToCatalogue(MainForm& form, const PointsForCatalogue& points,
                                      const std::function<void()>& written = {});
// The same with the catalogue's text as the caller has just read it.
CommandResult appendPointsToCatalogue(MainForm& form, const PointsForCatalogue& points,
                                      std::string catalogue, const std::function<void()>& written);

}  // namespace pelgor

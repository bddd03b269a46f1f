#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/stop.hpp"
#include "heights/height_sheet.hpp"

namespace pelgor {

// What was measured of one leg (from traverse point i to point i + 1): from
// its start (forward), from its end (backward), or both.
struct LegObservations {
    std::optional<HeightObservation> forward;
    std::optional<HeightObservation> backward;
};

// The observations of a height sheet put on the legs of the traverse whose
// points are `points` (the start point, the stations, the end point). A
// line naming no leg of the sheet, a leg measured twice from the same end
// and a leg measured from neither end are refused, naming the files.
OrStop<std::vector<LegObservations>> legObservationsOf(const HeightSheet& sheet,
                                                       const std::vector<std::string>& points,
                                                       std::string_view heightSheetFile,
                                                       std::string_view sheetFile);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "heights/classic_heights.hpp"
#include "heights/height_adjustment_table.hpp"
#include "network/system_structure.hpp"
#include "traverse/least_squares.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// One sheet's heights in the classic nodal method: a traverse between the
// heights of its ends.
struct ClassicSheetHeights {
    std::string file;
    std::vector<std::string> points;  // start point, stations, end point
    ClassicHeights heights;
};

// The heights of a system whose every sheet has its height sheet.
struct NetworkHeights {
    // The points whose heights were found: the nodal points, then each
    // sheet's stations (the order of the system's new points), then the
    // catalogue points that had no height.
    HeightAdjustmentTable rigorous;
    std::vector<ClassicSheetHeights> classicSheets;
    // The classic nodal method's height of each of rigorous.points.
    std::vector<double> classic;
};

// What the heights of a system came to: nothing, with a notice, when some
// sheet has no height sheet (then the others are not read) or the heights
// cannot be found; nothing, silently, when no sheet has one.
struct NetworkHeightsOutcome {
    std::optional<NetworkHeights> heights;
    std::optional<std::string> notice;
};

// Reads the height sheet beside each sheet of the system in `folder` as it
// stands (nothing is written) and finds the heights both ways: rigorously,
// every leg's mean difference weighted by 1/L with the catalogue heights
// held fixed (0.000 counts as unknown), and by the classic nodal method,
// whose nodal heights are the means of the heights the sheets carry to
// them, weighted by 1/L (solved together where nodal points are joined by
// sheets, as repeated means converge to), each sheet then distributed
// between its ends. A height sheet that does not fit its sheet is refused.
std::variant<NetworkHeightsOutcome, SystemRefusal> computeNetworkHeights(
    const std::filesystem::path& folder, const TraverseSystem& system,
    const SystemStructure& structure, const AdjustmentWeights& weights,
    const Tolerances& tolerances);

}  // namespace pelgor

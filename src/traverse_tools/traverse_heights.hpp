#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "core/stop.hpp"
#include "heights/classic_heights.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The height sheet beside `sheetFile` in `folder` as it stands; nothing when
// the folder has none, the stop when the reading refuses it.
OrStop<std::optional<HeightSheet>> readFolderHeightSheet(const std::filesystem::path& folder,
                                                         std::string_view sheetFile);

// The legs of `traverse` as `sheet`, the height sheet beside `sheetFile`,
// measured them; a sheet that does not fit them is the stop.
OrStop<std::vector<LegObservations>> heightLegsOf(const HeightSheet& sheet,
                                                  const Traverse& traverse,
                                                  std::string_view sheetFile);

// The legs of `traverse` as the height sheet beside `sheetFile` in `folder`
// gives them, read as it stands (nothing is written); nothing when the
// folder has no height sheet. A sheet the reading refuses, or one that does
// not fit the traverse's legs, is the stop.
OrStop<std::optional<std::vector<LegObservations>>> readFolderHeightLegs(
    const std::filesystem::path& folder, const Traverse& traverse, std::string_view sheetFile);

// A catalogue's 0.000 is what points added without a height carry: no height.
std::optional<double> knownHeight(const ControlPoint& point);

// Why the heights of a traverse are carried without a check, when they are.
enum class UncheckedHeights { NoEndHeight, OpenEnd, NoStartHeight };

// The classic heights of a traverse whose control points hold their
// catalogue heights (0.000 counts as unknown; an open end has none).
OrStop<ClassicHeights> heightsOfTraverse(const Traverse& traverse,
                                         const std::vector<LegObservations>& legs,
                                         double toleranceCoefficient);

UncheckedHeights uncheckedHeightsOf(const Traverse& traverse);

// The heights of the points the result file lists, in its order: the
// stations, then the end point of an open traverse.
std::vector<double> newPointHeights(const Traverse& traverse, const ClassicHeights& heights);

}  // namespace pelgor

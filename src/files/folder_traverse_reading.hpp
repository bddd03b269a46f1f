#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>

#include "core/stop.hpp"
#include "files/point_lookup.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The one reading of a folder's traverse, with one policy for every command:
// a missing file, a point missing from the catalogue and a sheet in no
// layout are stops; a file that cannot be read and a number in it that
// cannot be read throw IoError naming the file and the line.

// The first of the catalogue and the sheet that the folder lacks, as the
// user is told it.
std::optional<Stop> missingTraverseFile(const std::filesystem::path& folder);

// The traverse's four control points, named in this order.
std::array<ControlPoint*, 4> controlPointsOf(Traverse& traverse);

// Fills in the points' coordinates from one reading of the catalogue; the
// first point the catalogue lacks is the stop.
std::optional<Stop> lookUpControlPoints(const CatalogueLookups& catalogue,
                                        std::span<ControlPoint* const> points);

// The traverse of a folder whose sheet is in its normal layout, with its
// control points from the catalogue, as a computation leaves the files; a
// sheet in another layout asks for a computation first.
OrStop<Traverse> readNormalFolderTraverse(const std::filesystem::path& folder);

}  // namespace pelgor

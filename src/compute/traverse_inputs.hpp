#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "compute/input_front_end.hpp"
#include "files/point_lookup.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// The sheet of `folder` as it stands, read with the layout of the last sheet
// normalization; the control points' coordinates are left to the
// catalogue.
Traverse readTraverseSheet(const std::filesystem::path& folder, const NormalizedInputs& inputs);

// One reading of the folder's catalogue for the lookups of the traverse's
// four control points.
CatalogueLookups controlPointLookups(const std::filesystem::path& folder,
                                     const NormalizedInputs& inputs, const Traverse& traverse);

// Fills in the control points' coordinates; the first point missing from
// the catalogue is told and gives false.
bool lookUpControlPoints(InputFrontEnd& frontEnd, const CatalogueLookups& catalogue,
                         std::span<ControlPoint* const> points);

// The traverse as a computation stage reads it: both normalizations, the
// check for both files, the sheet and the four control points. Nothing when
// the user has been told why not.
std::optional<Traverse> readNormalizedTraverse(const std::filesystem::path& folder,
                                               InputFrontEnd& frontEnd);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <optional>
#include <span>

#include "compute/input_front_end.hpp"
#include "files/point_lookup.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// Both normalizations through the front end, once the catalogue and the
// sheet are both there. Nothing when one is missing (told in one message
// naming every missing file, before either normalization runs) or when a
// normalization refused its file: the command stops there.
std::optional<NormalizedInputs> normalizeFolderInputs(const std::filesystem::path& folder,
                                                      InputFrontEnd& frontEnd);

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

// The known points a traverse's kind needs before it is walked, looked up,
// before anything is written: the start's; every other kind than the one
// oriented at both ends (whose end's points are looked up after its walk)
// the end's too, for its orientation or to know whether its end is open.
// An end by coordinates only that the catalogue lacks makes the traverse
// open when the front end agrees (asked once: `openEndAnswer` keeps the
// answer for the sections that follow). A traverse that cannot be oriented
// is told. False when the command stops.
bool lookUpPointsBeforeTheWalk(InputFrontEnd& frontEnd, const CatalogueLookups& catalogue,
                               Traverse& traverse, std::optional<bool>& openEndAnswer);

// The traverse as a computation stage reads it: both normalizations, the
// check for both files, the sheet and the four control points. Nothing when
// the user has been told why not.
std::optional<Traverse> readNormalizedTraverse(const std::filesystem::path& folder,
                                               InputFrontEnd& frontEnd);

}  // namespace pelgor

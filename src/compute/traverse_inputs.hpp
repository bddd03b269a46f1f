#pragma once

#include <optional>
#include <string_view>

#include "core/main_form.hpp"
#include "files/point_lookup.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// Until the stages take every kind, a sheet without an orientation point at
// one of its ends is read but not computed.
inline constexpr std::string_view KindNotComputedYetMessage =
    "Ход без ориентирного пункта в начале или в конце пока не вычисляется";

// Runs both normalizations as clicks of their buttons. False when the sheet
// normalization rejected an existing sheet: reading it with a stale station
// count would misread it. A missing sheet goes on to traverseInputsPresent.
bool normalizeTraverseInputs(MainForm& form);

// True when the catalogue and the sheet both exist; otherwise the user is
// told which one is missing.
bool traverseInputsPresent(MainForm& form);

// The sheet as it stands, read with the layout of the last sheet
// normalization; the control points' coordinates are left to the catalogue.
Traverse readTraverseSheet(const MainForm& form);

// One reading of the catalogue for the lookups of the traverse's four
// control points.
CatalogueLookups controlPointLookups(const MainForm& form, const Traverse& traverse);

// Fills in a control point's coordinates; a point missing from the
// catalogue is reported and gives false.
bool lookUpControlPoint(Window& window, const CatalogueLookups& catalogue, ControlPoint& point);

// The traverse as a computation stage reads it: both normalizations, the
// check for both files, the sheet and the four control points. Nothing when
// the user has been told why not.
std::optional<Traverse> readNormalizedTraverse(MainForm& form);

}  // namespace pelgor

#pragma once

#include <optional>
#include <span>

#include "core/main_form.hpp"
#include "files/point_lookup.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// Runs both normalizations as clicks of their buttons. False when a
// normalization refused an existing catalogue or sheet: the command stops
// there, as the normalization alone does, and writes nothing further. A
// missing file goes on to traverseInputsPresent.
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

// Fills in the control points' coordinates; the first point missing from
// the catalogue is reported and gives false.
bool lookUpControlPoints(Window& window, const CatalogueLookups& catalogue,
                         std::span<ControlPoint* const> points);

// The traverse as a computation stage reads it: both normalizations, the
// check for both files, the sheet and the four control points. Nothing when
// the user has been told why not.
std::optional<Traverse> readNormalizedTraverse(MainForm& form);

}  // namespace pelgor

#pragma once

#include <string>

class QPushButton;

namespace pelgor {

class TfMain;

// Adds "Схема хода" where it covers no control of the form. It is enabled while the
// working directory holds a computed traverse (the catalogue, the sheet and
// the result file), checked again after every click of the window's buttons,
// so it also opens a result computed in an earlier run.
QPushButton* addSketchButton(TfMain& window);

// Whether `folder` holds what the sketch reads.
bool folderHasComputedTraverse(const std::string& folder);

}  // namespace pelgor

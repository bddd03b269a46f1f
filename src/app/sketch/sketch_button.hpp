#pragma once

#include <string>

class QPushButton;

namespace pelgor {

class TfMain;

// Adds "Схема хода" where it covers no control of the form. It opens the
// one sketch window: the last computation of the session, or, before one,
// the traverse computed from the folder's files (so a result computed in an
// earlier run opens too). After every click of the window's buttons the
// button's state is checked again and an open sketch follows a new
// computation.
QPushButton* addSketchButton(TfMain& window);

// The object of the report header, unless it still holds the sample: the
// title block of a saved drawing names it.
std::string enteredObject(const TfMain& window);

// Whether `folder` holds the files a traverse is computed from.
bool folderHasTraverseFiles(const std::string& folder);

}  // namespace pelgor

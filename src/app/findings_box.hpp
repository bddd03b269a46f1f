#pragma once

#include "form/window.hpp"

class QWidget;

namespace pelgor::boxes {

// The findings as one modal box: the text, the findings as a list the user
// can select and copy, and a button that shows the details (the protocol)
// in the same box.
void showFindings(QWidget* owner, const FindingsReport& report);

}  // namespace pelgor::boxes

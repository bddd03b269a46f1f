#pragma once

class QApplication;

namespace pelgor {

// What the program sets on its application object before the window exists:
// one widget style on every desktop, so that the fixed layout looks the same
// everywhere, and the toolkit's own texts (dialog buttons) in Russian where
// their translation is installed.
void setUpApplication(QApplication& application);

}  // namespace pelgor

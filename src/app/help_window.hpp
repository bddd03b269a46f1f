#pragma once

class QPushButton;
class QWidget;

namespace pelgor {

class TfMain;

// Opens the user guide (docs/user-guide.md, built into the program) in its
// one help window over `parent`, raising it when it is already open.
void showUserGuide(QWidget* parent);

// F1 on the main window, and a "?" button beside "Схема хода", open the user
// guide.
QPushButton* addHelpButton(TfMain& window);

}  // namespace pelgor

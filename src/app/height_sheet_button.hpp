#pragma once

class QPushButton;

namespace pelgor {

class TfMain;

// Adds "Ведомость высот…" to the status line, before the working folder's
// control, enabled once a working folder is chosen. It opens the one
// window in which the folder's height sheet is typed beside its sheet and
// saved through the form's boundary (its folder lock and its messages).
QPushButton* addHeightSheetButton(TfMain& window);

}  // namespace pelgor

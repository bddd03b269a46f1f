#pragma once

class QPushButton;

namespace pelgor {

class TfMain;

// Adds "Система ходов…" where it covers no control of the form, enabled
// once a working folder is chosen. It opens the one system window of the
// folder, its sheets ticked as at their last computation in this session.
QPushButton* addSystemButton(TfMain& window);

}  // namespace pelgor

#pragma once

class QPushButton;

namespace pelgor {

class TfMain;

// Adds "Импорт измерений…" where it covers no control of the form: it picks a
// GSI file and writes the sheet from it, showing the sheet in its pane and
// the protocol in the listing pane.
QPushButton* addGsiImportButton(TfMain& window);

}  // namespace pelgor

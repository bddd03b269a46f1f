#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLabel;
class QPlainTextEdit;

namespace pelgor {

// The window in which the height sheet is typed beside the sheet: the
// sheet "Thdat.txt" to read on the left, the height sheet "Thdat_h.txt" to
// edit on the right, and "Записать", which saves it through the
// normalization (a sheet that is refused stays in the window, its reason in
// the status line).
class HeightSheetWindow : public QDialog {
  public:
    // Saves the typed text; the text now in the file, or nothing when it
    // was refused (the saver has said why).
    using Saver = std::function<std::optional<std::string>(const std::string& typed)>;

    HeightSheetWindow(std::filesystem::path folder, Saver saver, QWidget* parent);

    const std::filesystem::path& folder() const { return folder_; }
    // Reads both files again.
    void reload();
    // The typed text saved; false when it was refused.
    bool save();

  private:
    std::filesystem::path folder_;
    Saver saver_;
    QPlainTextEdit* sheet_;
    QPlainTextEdit* heights_;
    QLabel* status_;
};

}  // namespace pelgor

#pragma once

#include <iosfwd>

#include "form/state_window.hpp"

namespace pelgor {

// The window of pelgor-cli: messages go to the error stream, one block each,
// questions are answered Yes only when the user said so on the command line
// (--yes; the question of an open traverse only by --open),
// and no dialog is ever shown (the folder is given on the command line). No
// pane is ever shown either, so pane contents are not kept: a batch run over
// a large catalogue holds only what it writes to its files.
class ConsoleWindow : public StateWindow {
  public:
    ConsoleWindow(std::ostream& messages, bool answerYes, bool answerOpen = false);

    void inform(const std::string& message) override;
    bool ask(const std::string& title, const std::string& text) override;
    void showError(const std::string& message) override;
    void showFindings(const FindingsReport& report) override;
    std::optional<std::filesystem::path> pickFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> pickFolder(const FolderDialogRequest& request) override;
    // The command line names its choices in options: nothing is chosen here.
    std::optional<std::string> choose(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& items) override;
    void setPaneLines(Control pane, PaneText lines) override;
    void addPaneLine(Control pane, const std::string& line) override;

  private:
    void block(const std::string& text);

    std::ostream& messages_;
    bool answerYes_;
    bool answerOpen_;
};

}  // namespace pelgor

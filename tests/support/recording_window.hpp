#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form/state_window.hpp"

namespace pelgor::testing {

// What the user saw, in order.
struct Shown {
    enum class Kind { Information, Question, Error, Findings, FileDialog, FolderDialog, Choice };
    Kind kind;
    std::string text;   // message or question text, or the dialog's title
    std::string title;  // the question's title
};

// A window without a display: keeps every control's state, records every box
// and dialog in order, and answers questions and dialogs from a script. An
// unscripted question or dialog fails the test.
class RecordingWindow : public StateWindow {
  public:
    void inform(const std::string& message) override;
    bool ask(const std::string& title, const std::string& text) override;
    void showError(const std::string& message) override;
    void showFindings(const FindingsReport& report) override;
    std::optional<std::filesystem::path> pickFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> pickFolder(const FolderDialogRequest& request) override;
    std::optional<std::string> choose(const std::string& title, const std::string& text,
                                      const std::vector<std::string>& items) override;

    std::optional<std::vector<std::string>> chooseOrdered(
        const std::string& title, const std::string& text,
        const std::vector<std::string>& items) override;

    void answerNext(bool yes) { answers_.push_back(yes); }
    void orderNext(std::optional<std::vector<std::string>> items) {
        orders_.push_back(std::move(items));
    }
    void chooseNext(std::optional<std::string> item) { choices_.push_back(std::move(item)); }
    const std::vector<std::string>& lastChoiceItems() const { return lastChoiceItems_; }
    void pickNext(std::optional<std::filesystem::path> choice) {
        picks_.push_back(std::move(choice));
    }

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<std::string> messages() const;  // information boxes only
    std::vector<std::string> errors() const;
    const std::vector<FindingsReport>& findings() const { return findings_; }
    const std::optional<FileDialogRequest>& lastFileDialog() const { return lastFileDialog_; }
    void clearShown() { shown_.clear(); }

  private:
    std::optional<std::filesystem::path> nextPick();

    std::vector<Shown> shown_;
    std::vector<FindingsReport> findings_;
    std::deque<bool> answers_;
    std::deque<std::optional<std::filesystem::path>> picks_;
    std::deque<std::optional<std::string>> choices_;
    std::deque<std::optional<std::vector<std::string>>> orders_;
    std::vector<std::string> lastChoiceItems_;
    std::optional<FileDialogRequest> lastFileDialog_;
};

}  // namespace pelgor::testing

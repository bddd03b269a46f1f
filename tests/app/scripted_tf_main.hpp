#pragma once

#include <deque>
#include <string>
#include <vector>

#include "app/tf_main.hpp"

namespace pelgor::testing {

// The real window with its boxes and dialogs answered by the test: every box
// is recorded instead of shown, questions and pickers take what the test
// queued, and an unexpected question is answered No, an unexpected picker
// cancelled.
class ScriptedTfMain : public TfMain {
  public:
    using TfMain::TfMain;

    void inform(const std::string& message) override { messages.push_back(message); }
    bool ask(const std::string&, const std::string& text) override {
        questions.push_back(text);
        if (answers.empty()) {
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showError(const std::string& message) override { errors.push_back(message); }
    void showFindings(const FindingsReport& report) override { findings.push_back(report); }
    std::optional<std::filesystem::path> pickFile(const FileDialogRequest&) override {
        return nextPick();
    }
    std::optional<std::filesystem::path> pickFolder(const FolderDialogRequest&) override {
        return nextPick();
    }

    std::deque<std::optional<std::filesystem::path>> picks;
    std::deque<bool> answers;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> errors;
    std::vector<FindingsReport> findings;

  private:
    std::optional<std::filesystem::path> nextPick() {
        if (picks.empty()) {
            return std::nullopt;
        }
        auto pick = picks.front();
        picks.pop_front();
        return pick;
    }
};

}  // namespace pelgor::testing

#include "support/recording_window.hpp"

#include <gtest/gtest.h>

namespace pelgor::testing {

void RecordingWindow::inform(const std::string& message) {
    shown_.push_back({Shown::Kind::Information, message, ""});
}

bool RecordingWindow::ask(const std::string& title, const std::string& text) {
    shown_.push_back({Shown::Kind::Question, text, title});
    if (answers_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text;
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void RecordingWindow::showError(const std::string& message) {
    shown_.push_back({Shown::Kind::Error, message, ""});
}

void RecordingWindow::showFindings(const FindingsReport& report) {
    shown_.push_back({Shown::Kind::Findings, report.text, report.title});
    findings_.push_back(report);
}

std::optional<std::filesystem::path> RecordingWindow::nextPick() {
    if (picks_.empty()) {
        ADD_FAILURE() << "unscripted dialog";
        return std::nullopt;
    }
    auto choice = picks_.front();
    picks_.pop_front();
    return choice;
}

std::optional<std::filesystem::path> RecordingWindow::pickFile(const FileDialogRequest& request) {
    shown_.push_back({Shown::Kind::FileDialog, request.title, ""});
    lastFileDialog_ = request;
    return nextPick();
}

std::optional<std::filesystem::path> RecordingWindow::pickFolder(
    const FolderDialogRequest& request) {
    shown_.push_back({Shown::Kind::FolderDialog, request.title, ""});
    return nextPick();
}

namespace {

// The next scripted answer to a list shown with `text`; an unscripted list
// fails the test.
template <typename Answer>
std::optional<Answer> nextAnswer(std::deque<std::optional<Answer>>& script,
                                 const std::string& text) {
    if (script.empty()) {
        ADD_FAILURE() << "unscripted choice: " << text;
        return std::nullopt;
    }
    auto answer = script.front();
    script.pop_front();
    return answer;
}

}  // namespace

std::optional<std::string> RecordingWindow::choose(const std::string& title,
                                                   const std::string& text,
                                                   const std::vector<std::string>& items) {
    shown_.push_back({Shown::Kind::Choice, text, title});
    lastChoiceItems_ = items;
    return nextAnswer(choices_, text);
}

std::optional<std::vector<std::string>> RecordingWindow::chooseOrdered(
    const std::string& title, const std::string& text, const std::vector<std::string>& items) {
    shown_.push_back({Shown::Kind::Choice, text, title});
    lastChoiceItems_ = items;
    return nextAnswer(orders_, text);
}

std::vector<std::string> RecordingWindow::messages() const {
    std::vector<std::string> result;
    for (const auto& s : shown_) {
        if (s.kind == Shown::Kind::Information) {
            result.push_back(s.text);
        }
    }
    return result;
}

std::vector<std::string> RecordingWindow::errors() const {
    std::vector<std::string> result;
    for (const auto& s : shown_) {
        if (s.kind == Shown::Kind::Error) {
            result.push_back(s.text);
        }
    }
    return result;
}

}  // namespace pelgor::testing

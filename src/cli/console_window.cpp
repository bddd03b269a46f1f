#include "cli/console_window.hpp"

#include <ostream>

#include "traverse/kind_texts.hpp"

namespace pelgor {

ConsoleWindow::ConsoleWindow(std::ostream& messages, bool answerYes, bool answerOpen)
    : messages_(messages), answerYes_(answerYes), answerOpen_(answerOpen) {}

void ConsoleWindow::block(const std::string& text) {
    messages_ << text;
    if (text.empty() || text.back() != '\n') {
        messages_ << '\n';
    }
    messages_ << '\n' << std::flush;
}

void ConsoleWindow::inform(const std::string& message) {
    block(message);
}

bool ConsoleWindow::ask(const std::string& title, const std::string& text) {
    if (title == OpenEndQuestionTitle) {
        block(title + ": " + text + (answerOpen_ ? " — Да (--open)" : " — Нет (без --open)"));
        return answerOpen_;
    }
    block(title + ": " + text + (answerYes_ ? " — Да (--yes)" : " — Нет (без --yes)"));
    return answerYes_;
}

void ConsoleWindow::showError(const std::string& message) {
    block(message);
}

// The error stream takes each finding as a block of its own, then the text.
void ConsoleWindow::showFindings(const FindingsReport& report) {
    for (const std::string& finding : report.findings) {
        block(finding);
    }
    block(report.text);
}

std::optional<std::filesystem::path> ConsoleWindow::pickFile(const FileDialogRequest&) {
    return std::nullopt;
}

std::optional<std::filesystem::path> ConsoleWindow::pickFolder(const FolderDialogRequest&) {
    return std::nullopt;
}

std::optional<std::string> ConsoleWindow::choose(const std::string&, const std::string&,
                                                 const std::vector<std::string>&) {
    return std::nullopt;
}

void ConsoleWindow::setPaneLines(Control, PaneText) {}

void ConsoleWindow::addPaneLine(Control, const std::string&) {}

}  // namespace pelgor

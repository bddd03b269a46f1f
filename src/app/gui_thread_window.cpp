#include "app/gui_thread_window.hpp"

#include <QThread>

#include <utility>

namespace pelgor {

namespace {

constexpr std::size_t BatchLines = 4096;
constexpr std::chrono::milliseconds BatchTime{100};

}  // namespace

void GuiThreadWindow::flush() const {
    if (!pendingPane_) {
        return;
    }
    const Control pane = *pendingPane_;
    std::vector<std::string> lines = std::move(pendingLines_);
    pendingPane_.reset();
    pendingLines_.clear();
    runner_.onGuiThread([&] {
        for (const std::string& line : lines) {
            window_.addPaneLine(pane, line);
        }
    });
}

void GuiThreadWindow::setEnabled(Control control, bool enabled) {
    inOrder([&] { window_.setEnabled(control, enabled); });
}

bool GuiThreadWindow::isEnabled(Control control) const {
    return inOrder([&] { return window_.isEnabled(control); });
}

std::string GuiThreadWindow::text(Control control) const {
    return inOrder([&] { return window_.text(control); });
}

void GuiThreadWindow::setText(Control control, const std::string& text) {
    inOrder([&] { window_.setText(control, text); });
}

bool GuiThreadWindow::isChecked(Control control) const {
    return inOrder([&] { return window_.isChecked(control); });
}

void GuiThreadWindow::setChecked(Control control, bool checked) {
    inOrder([&] { window_.setChecked(control, checked); });
}

std::vector<std::string> GuiThreadWindow::paneLines(Control pane) const {
    return inOrder([&] { return window_.paneLines(pane); });
}

void GuiThreadWindow::setPaneLines(Control pane, PaneText lines) {
    inOrder([&] { window_.setPaneLines(pane, std::move(lines)); });
}

void GuiThreadWindow::addPaneLine(Control pane, const std::string& line) {
    if (QThread::currentThread() == runner_.thread()) {
        window_.addPaneLine(pane, line);
        return;
    }
    if (pendingPane_ != pane) {
        flush();
        pendingPane_ = pane;
        pendingSince_ = std::chrono::steady_clock::now();
    }
    pendingLines_.push_back(line);
    if (pendingLines_.size() >= BatchLines ||
        std::chrono::steady_clock::now() - pendingSince_ >= BatchTime) {
        flush();
    }
}

void GuiThreadWindow::setPaneReadOnly(Control pane, bool readOnly) {
    inOrder([&] { window_.setPaneReadOnly(pane, readOnly); });
}

bool GuiThreadWindow::isPaneReadOnly(Control pane) const {
    return inOrder([&] { return window_.isPaneReadOnly(pane); });
}

void GuiThreadWindow::setListingLayout(ListingLayout layout) {
    inOrder([&] { window_.setListingLayout(layout); });
}

void GuiThreadWindow::focus(Control control) {
    inOrder([&] { window_.focus(control); });
}

void GuiThreadWindow::inform(const std::string& message) {
    withUser([&] { window_.inform(message); });
}

bool GuiThreadWindow::ask(const std::string& title, const std::string& text) {
    return withUser([&] { return window_.ask(title, text); });
}

void GuiThreadWindow::showError(const std::string& message) {
    withUser([&] { window_.showError(message); });
}

void GuiThreadWindow::showFindings(const FindingsReport& report) {
    withUser([&] { window_.showFindings(report); });
}

std::optional<std::filesystem::path> GuiThreadWindow::pickFile(const FileDialogRequest& request) {
    return withUser([&] { return window_.pickFile(request); });
}

std::optional<std::filesystem::path> GuiThreadWindow::pickFolder(
    const FolderDialogRequest& request) {
    return withUser([&] { return window_.pickFolder(request); });
}

std::optional<std::string> GuiThreadWindow::choose(const std::string& title,
                                                   const std::string& text,
                                                   const std::vector<std::string>& items) {
    return withUser([&] { return window_.choose(title, text, items); });
}

std::optional<std::vector<std::string>> GuiThreadWindow::chooseOrdered(
    const std::string& title, const std::string& text, const std::vector<std::string>& items) {
    return withUser([&] { return window_.chooseOrdered(title, text, items); });
}

}  // namespace pelgor

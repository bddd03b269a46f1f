#include "app/gui_thread_window.hpp"

#include <utility>

namespace pelgor {

void GuiThreadWindow::setEnabled(Control control, bool enabled) {
    runner_.onGuiThread([&] { window_.setEnabled(control, enabled); });
}

bool GuiThreadWindow::isEnabled(Control control) const {
    return runner_.onGuiThread([&] { return window_.isEnabled(control); });
}

std::string GuiThreadWindow::text(Control control) const {
    return runner_.onGuiThread([&] { return window_.text(control); });
}

void GuiThreadWindow::setText(Control control, const std::string& text) {
    runner_.onGuiThread([&] { window_.setText(control, text); });
}

std::vector<std::string> GuiThreadWindow::paneLines(Control pane) const {
    return runner_.onGuiThread([&] { return window_.paneLines(pane); });
}

void GuiThreadWindow::setPaneLines(Control pane, PaneText lines) {
    runner_.onGuiThread([&] { window_.setPaneLines(pane, std::move(lines)); });
}

void GuiThreadWindow::addPaneLine(Control pane, const std::string& line) {
    runner_.onGuiThread([&] { window_.addPaneLine(pane, line); });
}

void GuiThreadWindow::setPaneReadOnly(Control pane, bool readOnly) {
    runner_.onGuiThread([&] { window_.setPaneReadOnly(pane, readOnly); });
}

bool GuiThreadWindow::isPaneReadOnly(Control pane) const {
    return runner_.onGuiThread([&] { return window_.isPaneReadOnly(pane); });
}

void GuiThreadWindow::setListingLayout(ListingLayout layout) {
    runner_.onGuiThread([&] { window_.setListingLayout(layout); });
}

void GuiThreadWindow::focus(Control control) {
    runner_.onGuiThread([&] { window_.focus(control); });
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

std::optional<std::filesystem::path> GuiThreadWindow::pickFile(const FileDialogRequest& request) {
    return withUser([&] { return window_.pickFile(request); });
}

std::optional<std::filesystem::path> GuiThreadWindow::pickFolder(
    const FolderDialogRequest& request) {
    return withUser([&] { return window_.pickFolder(request); });
}

}  // namespace pelgor

#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/command_runner.hpp"
#include "form/window.hpp"

namespace pelgor {

// The window as a command running on the runner's worker sees it: every
// request is carried out by the real window on the user-interface thread
// while the command waits, and the wait cursor gives way while a box or a
// dialog waits for the user. Lines added to a pane one by one (a listing
// being shown) cross in batches: any other request, the end of the command
// (flush) or a tenth of a second sends the lines gathered so far first, so
// the window sees every request in the order the command made it.
class GuiThreadWindow : public Window {
  public:
    GuiThreadWindow(Window& window, CommandRunner& runner) : window_(window), runner_(runner) {}

    void setEnabled(Control control, bool enabled) override;
    bool isEnabled(Control control) const override;
    std::string text(Control control) const override;
    void setText(Control control, const std::string& text) override;
    bool isChecked(Control control) const override;
    void setChecked(Control control, bool checked) override;
    std::vector<std::string> paneLines(Control pane) const override;
    void setPaneLines(Control pane, PaneText lines) override;
    void addPaneLine(Control pane, const std::string& line) override;
    void setPaneReadOnly(Control pane, bool readOnly) override;
    bool isPaneReadOnly(Control pane) const override;
    void setListingLayout(ListingLayout layout) override;
    void focus(Control control) override;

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

    // Sends the pane lines gathered on the worker; the runner's job ends with it.
    void flush() const;

  private:
    // A request that waits for the user.
    template <typename F>
    auto withUser(F&& f) {
        flush();
        return runner_.onGuiThread([&] {
            const CommandRunner::CursorPause pause(runner_);
            return f();
        });
    }

    // Any request but adding a pane line: the gathered lines go first.
    template <typename F>
    auto inOrder(F&& f) const {
        flush();
        return runner_.onGuiThread(std::forward<F>(f));
    }

    Window& window_;
    CommandRunner& runner_;
    // Touched by the worker only (the user-interface thread adds at once).
    mutable std::optional<Control> pendingPane_;
    mutable std::vector<std::string> pendingLines_;
    std::chrono::steady_clock::time_point pendingSince_;
};

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "form/controls.hpp"
#include "form/form_design.hpp"
#include "form/pane_text.hpp"

namespace pelgor {

// One entry of an open-file dialog's filter list.
struct FileFilter {
    std::string caption;                // as the user reads it
    std::vector<std::string> patterns;  // file-name patterns such as "*.txt"
};

// An open-file dialog as a command asks for it; the first filter is selected.
struct FileDialogRequest {
    std::string title;
    std::filesystem::path initialFolder;
    std::vector<FileFilter> filters;
};

// Many findings of one command shown together: a text over the list of
// findings, and a longer text (a protocol) the user may open from the box.
struct FindingsReport {
    std::string title;
    std::string text;
    std::vector<std::string> findings;
    std::string detailsCaption;  // the button that opens the details
    std::vector<std::string> details;
};

struct FolderDialogRequest {
    std::string title;
    std::filesystem::path initialFolder;
};

// What a command may do to the main window. The Qt window, the console of
// pelgor-cli and the recording double of the tests implement it.
class Window {
  public:
    virtual ~Window() = default;

    virtual void setEnabled(Control control, bool enabled) = 0;
    virtual bool isEnabled(Control control) const = 0;

    // Entry fields: the text as typed; labels: the caption.
    virtual std::string text(Control control) const = 0;
    virtual void setText(Control control, const std::string& text) = 0;

    // Check boxes: whether ticked.
    virtual bool isChecked(Control control) const = 0;
    virtual void setChecked(Control control, bool checked) = 0;

    // Text panes: their lines.
    virtual std::vector<std::string> paneLines(Control pane) const = 0;
    virtual void setPaneLines(Control pane, PaneText lines) = 0;
    virtual void addPaneLine(Control pane, const std::string& line) = 0;
    virtual void setPaneReadOnly(Control pane, bool readOnly) = 0;
    virtual bool isPaneReadOnly(Control pane) const = 0;

    virtual void setListingLayout(ListingLayout layout) = 0;
    virtual void focus(Control control) = 0;

    // Modal boxes: information with OK, a Yes/No question, the error box.
    virtual void inform(const std::string& message) = 0;
    virtual bool ask(const std::string& title, const std::string& text) = 0;
    virtual void showError(const std::string& message) = 0;
    // One box for all the findings, so that many need one click, not one each.
    virtual void showFindings(const FindingsReport& report) = 0;

    // Dialogs; nothing when the user cancels.
    virtual std::optional<std::filesystem::path> pickFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::filesystem::path> pickFolder(const FolderDialogRequest& request) = 0;
    // One of the items, chosen from a list under the text; nothing when the
    // user cancels or the front end has no list to choose from.
    virtual std::optional<std::string> choose(const std::string& title, const std::string& text,
                                              const std::vector<std::string>& items) = 0;
    // Some of the items in an order the user gives (ticked in a list and
    // moved up and down); nothing when the user cancels or the front end
    // has no such list.
    virtual std::optional<std::vector<std::string>> chooseOrdered(
        const std::string& /*title*/, const std::string& /*text*/,
        const std::vector<std::string>& /*items*/) {
        return std::nullopt;
    }
};

}  // namespace pelgor

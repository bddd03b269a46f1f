#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "core/command_boundary.hpp"
#include "core/command_result.hpp"
#include "form/controls.hpp"
#include "form/session.hpp"
#include "form/window.hpp"

namespace pelgor {

class FolderLock;
class MainForm;
using Handler = CommandResult (*)(MainForm&);

struct HandlerEntry {
    Control control;  // a button, or an entry field for its change handler
    Handler handler;
};

// The main window's module: the session values, the window the commands talk
// to, and the one table that maps each control to its handler. A user's
// press and a programmatic click take the same path through that table.
class MainForm {
  public:
    MainForm(Window& window, std::span<const HandlerEntry> handlers);
    ~MainForm();

    Window& window;
    Session session;

    // Disables the five commands that need a folder and sets the status line.
    void FormCreate();

    // Programmatic click (or change event): runs the control's handler to its
    // end whether or not the control is enabled. Errors propagate to the
    // caller, ending the calling command as well.
    CommandResult click(Control control);

    // The click boundary for a user's press: a disabled control does nothing;
    // an input/output or conversion error ends the command with the error
    // box, and the window stays usable.
    ClickOutcome press(Control control);

    // The same boundary without the enabled check, for pelgor-cli. A command
    // that writes holds the working folder's lock from here to its end (its
    // programmatic clicks run under the same lock); when another program
    // keeps it, the command is refused with a message.
    ClickOutcome perform(Control control);

    // The same boundary around a command that is no control's, such as
    // pelgor-cli's tools; they read several files together or write, so they
    // hold the folder's lock too.
    ClickOutcome perform(const std::function<CommandResult()>& command);

    // Takes the working folder's lock for the running command when it wants
    // one and the folder is known; a command that chooses the folder calls it
    // once the folder is set. Throws FolderBusy.
    void lockWorkingDirectory();

    bool hasHandler(Control control) const;

    // A file of the working directory, addressed through the session's path.
    std::filesystem::path file(std::string_view name) const;

  private:
    ClickOutcome runCommand(const std::function<CommandResult()>& command, bool wantsLock);
    ClickOutcome outcomeOf(const std::function<CommandResult()>& command);

    std::span<const HandlerEntry> handlers_;
    bool commandRunning_ = false;
    bool lockWanted_ = false;
    std::unique_ptr<FolderLock> folderLock_;
};

}  // namespace pelgor

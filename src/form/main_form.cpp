/*
 * Runs the window's commands. press checks that the control is enabled and hands over to perform;
 * both forms of perform go through runCommand, which tracks the running command and its lock, and
 * outcomeOf, which turns errors into messages. click sits innermost: it looks the handler up and
 * lets errors pass, so a handler that clicks another control stays within the same boundary and
 * lock.
 */
#include "form/main_form.hpp"

#include <algorithm>

#include "core/folder_lock.hpp"

namespace pelgor {

namespace {

constexpr std::string_view NoFolderStatus = "Рабочий каталог: (не выбран)";

// Commands that only show files or change the window: they need no lock.
bool writesFiles(Control control) {
    // A control not listed counts as writing, so a new command takes the lock unless it is added
    // here.
    switch (control) {
        case Control::Button1:
        case Control::Button2:
        case Control::Button9:
        case Control::Button11:
        case Control::Button16:
        case Control::Edit1:
        case Control::Edit2:
        case Control::Edit3:
        case Control::Edit4:
            return false;
        default:
            return true;
    }
}

}  // namespace

MainForm::MainForm(Window& window, std::span<const HandlerEntry> handlers)
    : window(window), handlers_(handlers) {}

// Defined here, where FolderLock is complete: the header only declares it, and the unique_ptr
// could not delete it there.
MainForm::~MainForm() = default;

void MainForm::FormCreate() {
    for (Control control : {Control::Button3, Control::Button7, Control::Button8, Control::Button11,
                            Control::Button19}) {
        window.setEnabled(control, false);
    }
    window.setText(Control::Label34, std::string(NoFolderStatus));
}

CommandResult MainForm::click(Control control) {
    const auto it = std::find_if(handlers_.begin(), handlers_.end(),
                                 [control](const HandlerEntry& e) { return e.control == control; });
    if (it == handlers_.end()) {
        return CommandResult::Completed;  // a control without a handler does nothing
    }
    return it->handler(*this);
}

ClickOutcome MainForm::press(Control control) {
    if (!window.isEnabled(control)) {
        return ClickOutcome::NotAvailable;
    }
    return perform(control);
}

ClickOutcome MainForm::perform(Control control) {
    return runCommand([this, control] { return click(control); }, writesFiles(control));
}

ClickOutcome MainForm::perform(const std::function<CommandResult()>& command) {
    return runCommand(command, true);
}

void MainForm::lockWorkingDirectory() {
    // The folderLock_ test makes a repeated call do nothing. A command started with no folder
    // passes here without a lock and calls again once it has set one.
    if (lockWanted_ && !folderLock_ && !session.WorkingDirectory.empty()) {
        folderLock_ = std::make_unique<FolderLock>(session.WorkingDirectory);
    }
}

ClickOutcome MainForm::runCommand(const std::function<CommandResult()>& command, bool wantsLock) {
    if (commandRunning_) {
        return outcomeOf(command);  // inside a command: its lock already covers this one
    }
    commandRunning_ = true;
    lockWanted_ = wantsLock;
    const ClickOutcome outcome = outcomeOf(command);
    // Only the outermost command gets here; a nested one has returned above and left these fields
    // alone.
    folderLock_.reset();
    lockWanted_ = false;
    commandRunning_ = false;
    return outcome;
}

ClickOutcome MainForm::outcomeOf(const std::function<CommandResult()>& command) {
    return runAtBoundary(
        [&] {
            // Called inside the boundary, so FolderBusy ends in a message and the command does not
            // start.
            lockWorkingDirectory();
            return command();
        },
        {[this](const std::string& message) { window.inform(message); },
         [this](const std::string& message) { window.showError(message); }});
}

bool MainForm::hasHandler(Control control) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [control](const HandlerEntry& e) { return e.control == control; });
}

std::filesystem::path MainForm::file(std::string_view name) const {
    // With no folder chosen the bare name remains, which resolves against the process's current
    // directory.
    if (session.WorkingDirectory.empty()) {
        return std::filesystem::path(name);
    }
    return std::filesystem::path(session.WorkingDirectory) / name;
}

}  // namespace pelgor

#pragma once

#include <QWidget>

#include <array>
#include <filesystem>
#include <functional>
#include <span>

#include "app/command_runner.hpp"
#include "app/gui_thread_window.hpp"
#include "commands/handler_table.hpp"
#include "form/main_form.hpp"
#include "form/window.hpp"

class QScreen;
class QScrollArea;

namespace pelgor {

class TextPane;

// The main window. It builds every control of the form design at its place,
// hands a button's click and an entry field's change to the main form's
// handler table, and does what the commands ask through the Window interface;
// it decides nothing itself. The boxes and dialogs are virtual like the rest
// of that interface, so a test can answer them without a person.
//
// A button's command runs on a worker of the command runner while this
// window stays painted and refuses other clicks; the command reaches this
// window through the runner, on the user-interface thread. The keyboard
// follows the entry sequences: Enter presses the focused button or acts for
// its field, and a press hands the focus on as the sequence goes.
class TfMain : public QWidget, public Window {
    Q_OBJECT

    // Built before the form, which talks to the window through them.
    CommandRunner* runner_;
    GuiThreadWindow guiWindow_;

  public:
    // The program's own handler table unless a test gives another.
    explicit TfMain(std::span<const HandlerEntry> handlers = handlerTable(),
                    QWidget* parent = nullptr);

    MainForm form;

    QWidget* widget(Control control) const;
    TextPane* pane(Control pane) const;

    // A user's press of a button, from the mouse or the keyboard: runs its
    // command unless one is running, then moves the focus on. `origin` is
    // the control that had the focus when the press was made.
    void runCommand(Control button, QWidget* origin);
    // The same for a command of a button added beside the form's own,
    // named by its caption in the status line while it runs.
    void runCommand(const std::string& caption,
                    const std::function<CommandResult(MainForm&)>& command);
    bool commandRunning() const { return runner_->busy(); }

    // Works on in another folder (the folder, or the folder of a file) as a
    // new start there would: the sketch and system windows close, every
    // control, pane and value of the run is reset, the folder is applied as
    // the read commands apply it (its message, the commands that need a
    // folder) and its report header fills the header fields. Does nothing
    // while a command runs.
    void changeWorkingFolder(const std::string& folderOrFile);
    // Opens the folder or raw file the program was started with; the
    // controls that follow the working folder follow it as after a choice.
    void openAtStart(const std::filesystem::path& path);

  signals:
    // After the working folder was changed by changeWorkingFolder.
    void workingFolderChanged();

  public:
    // At the designed size in the centre of the screen, or fully on a
    // smaller screen with the form scrolling; done for the screen the window
    // is built on.
    void placeOnScreen(const QScreen* screen);

    // The status line while a command runs.
    static std::string busyStatus(std::string_view caption);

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

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* createControl(const ControlDesign& design);
    QWidget* createPane(const ControlDesign& design);
    QWidget* createLabel(const ControlDesign& design);
    void alignColumnTitles();
    void applyTabOrder();
    void showReportHeader(bool shown);
    void enterInField(Control field);
    void moveFocusAfterPress(Control button, ClickOutcome outcome, QWidget* origin);
    bool canHoldFocus(const QWidget* target) const;
    QWidget* focusTarget(Control control) const;
    // What the status line says while a command runs, and after.
    std::function<void(bool)> busyStatusOf(const std::string& caption);
    // Every control, pane and run value as at start-up.
    void startAfresh();

    QScrollArea* scroll_;
    QWidget* content_;  // holds every control but the status panel
    std::array<QWidget*, ControlCount> widgets_{};
    std::string status_;  // the status line as the commands set it
    bool busyStatusShown_ = false;
    std::string knownFolder_;  // the working folder after the last command
};

}  // namespace pelgor

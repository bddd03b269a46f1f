#pragma once

#include <QWidget>

#include <array>
#include <span>

#include "commands/handler_table.hpp"
#include "core/main_form.hpp"
#include "core/window.hpp"

namespace pelgor {

class TextPane;

// The main window. It builds every control of the form design at its place,
// hands a button's click and an entry field's change to the main form's
// handler table, and does what the commands ask through the Window interface;
// it decides nothing itself. The boxes and dialogs are virtual like the rest
// of that interface, so a test can answer them without a person.
class TfMain : public QWidget, public Window {
    Q_OBJECT
  public:
    // The program's own handler table unless a test gives another.
    explicit TfMain(std::span<const HandlerEntry> handlers = handlerTable(),
                    QWidget* parent = nullptr);

    MainForm form;

    QWidget* widget(Control control) const;
    TextPane* pane(Control pane) const;

    void setEnabled(Control control, bool enabled) override;
    bool isEnabled(Control control) const override;
    std::string text(Control control) const override;
    void setText(Control control, const std::string& text) override;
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
    std::optional<std::filesystem::path> pickFile(const FileDialogRequest& request) override;
    std::optional<std::filesystem::path> pickFolder(const FolderDialogRequest& request) override;

  private:
    QWidget* createControl(const ControlDesign& design);
    QWidget* createPane(const ControlDesign& design);
    QWidget* createLabel(const ControlDesign& design);
    void alignColumnTitles();
    void applyTabOrder();
    void centreOnScreen();

    std::array<QWidget*, ControlCount> widgets_{};
};

}  // namespace pelgor

/*
 * Builds the window's controls from the form design, keeps them in widgets_ by their Control
 * value, and carries calls both ways between them and the main form. Clicks, and Enter where it
 * presses something, lead to runCommand, which refuses while the runner is busy, runs the command,
 * follows the working folder and then settles the focus. What a command reads or sets comes back
 * through the Window overrides, which look the widget up and act by its type. The status line has
 * two texts: status_, as last set, and the busy line shown over it meanwhile.
 */
#include "app/tf_main.hpp"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

#include "app/column_titles.hpp"
#include "app/control_fonts.hpp"
#include "app/findings_box.hpp"
#include "app/gsi_import_button.hpp"
#include "app/height_sheet_button.hpp"
#include "app/help_texts.hpp"
#include "app/help_window.hpp"
#include "app/keyboard_flow.hpp"
#include "app/large_text_view.hpp"
#include "app/message_boxes.hpp"
#include "app/project_memory.hpp"
#include "app/report_header_panel.hpp"
#include "app/route_dialog.hpp"
#include "app/sketch/sketch_button.hpp"
#include "app/system/system_button.hpp"
#include "app/text_pane.hpp"
#include "app/window_placement.hpp"
#include "app/working_folder_button.hpp"

namespace pelgor {

namespace {

// The view's length is passed on, so the text needs no terminating null; its bytes are read as
// UTF-8.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect rectOf(const Geometry& g) {
    return QRect(g.left, g.top, g.width, g.height);
}

// A label designed without a width takes the width of its caption.
void fitLabelWidth(QLabel* label, const ControlDesign& design) {
    // Label34 is left out because the status panel's layout sizes it. For the others the designed
    // height is a minimum: with a size hint of 40 by 17, a label designed 0 by 13 becomes 40 by
    // 17, and one designed 0 by 20 becomes 40 by 20.
    if (design.geometry.width != 0 || design.control == Control::Label34) {
        return;
    }
    label->resize(label->sizeHint().width(),
                  std::max(design.geometry.height, label->sizeHint().height()));
}

bool wrapsWords(Control pane) {
    return pane != Control::Memo1;  // the catalogue keeps its columns on one row
}

// Room left for a window manager's frame when deciding whether the window
// fits the screen: borders and a title bar.

}  // namespace

// Members are initialised in the order the class declares them, so runner_ and guiWindow_ must
// stay declared before form, which is given guiWindow_. The window flags leave out the maximise
// button, in keeping with the fixed size set by placeOnScreen.
TfMain::TfMain(std::span<const HandlerEntry> handlers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      runner_(new CommandRunner(*this)),
      guiWindow_(*this, *runner_),
      form(guiWindow_, handlers) {
    setWindowTitle(qt(WindowCaption));
    setFont(captionFont());

    // The form above the status panel scrolls when the screen cannot hold it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus);  // the controls in it take the focus
    // Has to exist before the loop below, because the create methods make it the parent of the
    // controls.
    content_ = new QWidget;
    content_->setFixedSize(ClientWidth, ClientHeight - StatusPanelHeight);
    scroll_->setWidget(content_);
    layout->addWidget(scroll_);

    for (const ControlDesign& design : formDesign()) {
        QWidget* control = createControl(design);
        control->setObjectName(qt(controlName(design.control)));
        control->setEnabled(design.enabled);
        // Stored at once, since a later control may look up an earlier one: Label34 needs Panel1,
        // so the design has to list the panel first.
        widgets_[static_cast<std::size_t>(design.control)] = control;
    }
    // Until another text is set, text() answers for Label34 with the designed one.
    status_ = std::string(designOf(Control::Label34).text);
    QWidget* statusPanel = widget(Control::Panel1);
    statusPanel->setFixedHeight(StatusPanelHeight);
    layout->addWidget(statusPanel);

    // The listing pane and its opaque title line cover the report header
    // panel until the header layout uncovers it.
    widget(Control::Memo3)->raise();
    // Raised after Memo3, so that the title ends up above the pane.
    widget(Control::Label6)->raise();
    fitReportHeader([this](Control control) { return widget(control); });
    showReportHeader(false);

    // Measures from the geometry of the panes and entry fields, so they must already be built and
    // placed.
    alignColumnTitles();
    applyTabOrder();
    // Comes after the loop because the form reaches the controls through this window, and widget()
    // gives null for one that is not built yet.
    form.FormCreate();
    addSketchButton(*this);
    addHelpButton(*this);
    addGsiImportButton(*this);
    addSystemButton(*this);
    addHeightSheetButton(*this);
    addWorkingFolderButton(*this);
    // Controls added beside the form's own scroll with them.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child != scroll_ && child != statusPanel) {
            // Changing the parent hides a widget, so its state is read before the move and put
            // back after it.
            const bool hidden = child->isHidden();
            child->setParent(content_);
            child->setHidden(hidden);
        }
    }
    // Runs after the move above, so that buttons added beside the form's own are found under
    // content_ too. Check boxes are abstract buttons as well, so Enter toggles them.
    for (QAbstractButton* button : content_->findChildren<QAbstractButton*>()) {
        button->installEventFilter(this);  // Enter presses it
    }
    placeOnScreen(screen());
}

// Builds the widget of one design entry and connects its signals; the constructor then names,
// enables and stores it.
QWidget* TfMain::createControl(const ControlDesign& design) {
    const Control control = design.control;
    switch (design.kind) {
        case ControlKind::Memo:
            return createPane(design);
        case ControlKind::Label:
            return createLabel(design);
        case ControlKind::Panel: {
            auto* panel = new QFrame(this);  // docked under the form by the layout
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setGeometry(rectOf(design.geometry));
            auto* layout = new QHBoxLayout(panel);
            layout->setContentsMargins(4, 0, 4, 0);
            return panel;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(qt(design.text), content_);
            edit->setGeometry(rectOf(design.geometry));
            // The text, the length limit and the alignment are set before the signals are
            // connected, so building the field runs no change handler. A maxLength of 0 keeps Qt's
            // own limit.
            if (design.maxLength > 0) {
                edit->setMaxLength(design.maxLength);
            }
            if (design.alignment == Alignment::Right) {
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // A change, typed or set by a command, runs the field's change handler.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, control] { form.perform(control); });
            connect(edit, &QLineEdit::returnPressed, this,
                    [this, control] { enterInField(control); });
            return edit;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(qt(design.text), content_);
            button->setGeometry(rectOf(design.geometry));
            // The button passes itself as the origin, so that runCommand can tell whether it had
            // the focus when pressed.
            connect(button, &QPushButton::clicked, this,
                    [this, control, button] { runCommand(control, button); });
            return button;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(qt(design.text), content_);
            box->setGeometry(rectOf(design.geometry));
            return box;
        }
        case ControlKind::CloseButton: {
            auto* button = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                           qt(design.text), content_);
            button->setGeometry(rectOf(design.geometry));
            // Closes the window directly, without runCommand and its busy check.
            connect(button, &QPushButton::clicked, this, &QWidget::close);
            return button;
        }
    }
    // Reached only by a kind without a case above, as each case returns.
    throw std::logic_error("control of an unknown kind");
}

// A new pane has its read-only view in front, so the initial lines go there and no editor is built
// yet.
QWidget* TfMain::createPane(const ControlDesign& design) {
    auto* pane = new TextPane(content_);
    pane->setGeometry(rectOf(design.geometry));
    pane->setFont(paneFont());
    pane->setWordWrap(wrapsWords(design.control));
    pane->setLines(initialPaneLines(design.control));
    return pane;
}

// Label34 goes into the layout of Panel1 instead of taking a designed place, so the panel and its
// layout must exist by then.
QWidget* TfMain::createLabel(const ControlDesign& design) {
    if (design.control == Control::Label34) {
        // The status line fills the panel docked at the bottom.
        QWidget* panel = widget(Control::Panel1);
        auto* status = new QLabel(qt(design.text), panel);
        panel->layout()->addWidget(status);
        return status;
    }
    auto* label = new QLabel(qt(design.text), content_);
    label->setGeometry(rectOf(design.geometry));
    if (design.control == Control::Label6) {
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Button);  // the colour scroll bars are drawn in
    }
    fitLabelWidth(label, design);
    return label;
}

// Passes each title's text and the wanted x positions to fittedColumnTitleFont, then fits the
// label again, because a new font changes the width of its caption. The positions count from the
// label's own left edge.
void TfMain::alignColumnTitles() {
    const auto fit = [this](Control control, const std::vector<qreal>& targets) {
        auto* label = static_cast<QLabel*>(widget(control));
        label->setFont(fittedColumnTitleFont(font(), label->text(), targets));
        fitLabelWidth(label, designOf(control));
    };
    const auto overPane = [this](Control label, Control paneControl,
                                 const std::vector<qreal>& columns) {
        const TextPane* textPane = pane(paneControl);
        std::vector<qreal> targets;
        for (qreal column : columns) {
            // Turns a place in the view into one in the label: with the pane at x 8, the column at
            // 100 inside it and the label at 12, the target is 8 + 100 - 12 = 96.
            targets.push_back(textPane->x() + textPane->view()->columnX(column) -
                              widget(label)->x());
        }
        return targets;
    };
    fit(Control::Label4, overPane(Control::Label4, Control::Memo1, catalogueColumnGaps()));
    fit(Control::Label5, overPane(Control::Label5, Control::Memo2, sheetColumnGaps()));
    fit(Control::Label6, overPane(Control::Label6, Control::Memo3, listingColumnGaps()));

    // The add-point title stands over its four entry fields.
    std::vector<qreal> gaps;
    const Control fields[] = {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4};
    for (std::size_t i = 0; i + 1 < std::size(fields); ++i) {
        const QRect left = widget(fields[i])->geometry();
        const QRect right = widget(fields[i + 1])->geometry();
        // The middle of the space between two neighbouring fields, so four fields give three gaps.
        // A field at 10 with width 50, the next at 70 and the label at 10 give (10 + 50 + 70) / 2
        // - 10 = 55. Dividing by 2.0 keeps half pixels.
        gaps.push_back((left.x() + left.width() + right.x()) / 2.0 - widget(Control::Label8)->x());
    }
    fit(Control::Label8, gaps);
}

void TfMain::applyTabOrder() {
    // A pane's place in the order is its view's; its editor follows the view.
    const auto focusTarget = [this](Control control) {
        // Unlike the member focusTarget, which this lambda hides, it names the view even when the
        // editor is in front, because createEditor chains the editor behind the view.
        return designOf(control).kind == ControlKind::Memo ? pane(control)->view()
                                                           : widget(control);
    };
    const auto order = tabOrder();
    // Links neighbours in pairs; the test is written as i + 1 < size so that an empty order makes
    // no pass.
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget::setTabOrder(focusTarget(order[i]), focusTarget(order[i + 1]));
    }
}

// Fixes the window's size, so the user cannot change it. Without a screen it takes the designed
// size and does not choose a position.
void TfMain::placeOnScreen(const QScreen* screen) {
    if (screen == nullptr) {
        setFixedSize(ClientWidth, ClientHeight);
        return;
    }
    const QRect available = screen->availableGeometry();
    // Width and height must both fit with the frame counted in. With a client width of 1000 and an
    // allowance of 16, an area 1016 wide would fit and one 1015 wide would not; one short side is
    // enough for placeWindow to be given the allowance.
    const bool fits = ClientWidth + FrameAllowance.width() <= available.width() &&
                      ClientHeight + FrameAllowance.height() <= available.height();
    const WindowPlacement place = placeWindow(QSize(ClientWidth, ClientHeight), available,
                                              fits ? QSize(0, 0) : FrameAllowance,
                                              style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    setFixedSize(place.clientSize);
    move(place.topLeft);
}

void TfMain::showReportHeader(bool shown) {
    // Hidden controls are out of the tab order and take no typing.
    QWidget* focused = focusWidget();
    // Found out before the loop, since Qt takes the focus off a widget that is being hidden and
    // the question could not be answered afterwards. With no focused widget it is false.
    const bool focusOnPanel =
        std::any_of(reportHeaderControls().begin(), reportHeaderControls().end(),
                    [&](Control control) { return widget(control) == focused; });
    for (Control control : reportHeaderControls()) {
        widget(control)->setVisible(shown);
    }
    if (!shown && focusOnPanel) {
        focus(Control::Memo3);  // what covers the panel now
    }
}

// Relies on run() coming back only when the command has ended: outcome is captured by reference,
// and both the folder and the focus are dealt with from what the command left behind.
void TfMain::runCommand(Control button, QWidget* origin) {
    if (runner_->busy()) {
        return;  // one command at a time
    }
    // Read before the command, which may disable the control and so take its focus away. If the
    // focus was elsewhere at the press, it is left alone afterwards.
    const bool originHadFocus = origin != nullptr && focusWidget() == origin;
    ClickOutcome outcome = ClickOutcome::NotAvailable;
    runner_->run(
        [this, button, &outcome] {
            outcome = form.press(button);
            guiWindow_.flush();
        },
        busyStatusOf(std::string(designOf(button).text)));
    followWorkingFolder(*this, knownFolder_);
    if (originHadFocus) {
        moveFocusAfterPress(button, outcome, origin);
    }
}

// Goes through perform instead of press and does not move the focus. The command is captured by
// reference, so here too run() must not return before it has ended.
void TfMain::runCommand(const std::string& caption,
                        const std::function<CommandResult(MainForm&)>& command) {
    if (runner_->busy()) {
        return;
    }
    runner_->run(
        [this, &command] {
            form.perform([this, &command] { return command(form); });
            guiWindow_.flush();
        },
        busyStatusOf(caption));
    // A command that chose the working folder (the import does) makes it the
    // remembered one, as a button's command does.
    followWorkingFolder(*this, knownFolder_);
}

// The returned function switches the label between the busy line and status_. It copies the
// caption, since the argument may be a temporary, as in the button's runCommand. Called with
// false, it shows status_ as it stands then, including a text set while the command ran.
std::function<void(bool)> TfMain::busyStatusOf(const std::string& caption) {
    return [this, caption](bool busy) {
        busyStatusShown_ = busy;
        auto* status = static_cast<QLabel*>(widget(Control::Label34));
        status->setText(qt(busy ? busyStatus(caption) : status_));
    };
}

std::string TfMain::busyStatus(std::string_view caption) {
    return "Выполняется команда «" + std::string(caption) + "», подождите…";
}

// Moves the focus when the origin can no longer hold it, or when the command completed and the
// rule is not marked whenLost. So a press that did not complete leaves the focus on a button still
// enabled, but moves it off one that became disabled. A target that cannot hold the focus is not
// tried. The origin must not be null; runCommand calls this only for a control that had the focus.
void TfMain::moveFocusAfterPress(Control button, ClickOutcome outcome, QWidget* origin) {
    const auto next = focusAfterPress(button);
    if (!next) {
        return;
    }
    const bool lost = !canHoldFocus(origin);
    if ((lost || (!next->whenLost && outcome == ClickOutcome::Completed)) &&
        canHoldFocus(focusTarget(next->target))) {
        focus(next->target);
    }
}

bool TfMain::canHoldFocus(const QWidget* target) const {
    // isVisibleTo asks whether the control would show along with this window, so the answer does
    // not depend on the window itself being shown.
    return target->isEnabled() && target->isVisibleTo(this);
}

QWidget* TfMain::focusTarget(Control control) const {
    if (designOf(control).kind == ControlKind::Memo) {
        // The widget in front takes the focus for the pane, so the answer changes when the pane is
        // locked or unlocked.
        return pane(control)->currentWidget();
    }
    return widget(control);
}

void TfMain::enterInField(Control field) {
    // Qualified because the member function hides the free function of the same name.
    const EnterInField action = pelgor::enterInField(field);
    switch (action.kind) {
        case EnterInField::Kind::Nothing:
            break;
        case EnterInField::Kind::NextField:
            // If the next field is disabled or hidden, the focus stays here; no further field is
            // looked for.
            if (canHoldFocus(widget(action.target))) {
                focus(action.target);
            }
            break;
        case EnterInField::Kind::Press:
            // The field is the origin, so after the command the focus leaves it by the same rules
            // as it leaves a pressed button.
            runCommand(action.target, widget(field));
            break;
    }
}

bool TfMain::eventFilter(QObject* watched, QEvent* event) {
    // A push button takes Enter only as a dialog's default; here Enter
    // presses the focused button, as Space does. Only a key sent to the
    // button counts: an Enter that a field passes on must not press
    // whichever button its command has just handed the focus to.
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button != nullptr && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the keypad carries KeypadModifier, which is masked out so that the key counts.
        // Ctrl+Enter still has its modifier after the mask and goes on to the default handling.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (button->isEnabled()) {
                button->click();
            }
            // Returned for a disabled button too, so the key is used up without a click.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Gives null for a control that the constructor's loop has not built yet.
QWidget* TfMain::widget(Control control) const {
    return widgets_[static_cast<std::size_t>(control)];
}

TextPane* TfMain::pane(Control control) const {
    // Checked because static_cast would accept any widget. The pane overrides below therefore
    // throw when given a control that is not a memo.
    if (designOf(control).kind != ControlKind::Memo) {
        throw std::logic_error("not a text pane");
    }
    return static_cast<TextPane*>(widget(control));
}

void TfMain::setEnabled(Control control, bool enabled) {
    widget(control)->setEnabled(enabled);
}

bool TfMain::isEnabled(Control control) const {
    return widget(control)->isEnabled();
}

// Answers by the widget's type: a check box gives its caption like any button, and a pane or panel
// gives an empty string. A pane's contents are read with paneLines.
std::string TfMain::text(Control control) const {
    const QWidget* w = widget(control);
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->text().toStdString();
    }
    if (control == Control::Label34) {
        return status_;  // not the busy line a running command shows
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text().toStdString();
    }
    return {};
}

// A different text in an entry field emits textChanged and so runs the field's change handler;
// setting the same text again does not. Panes and panels are left as they are.
void TfMain::setText(Control control, const std::string& text) {
    QWidget* w = widget(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(QString::fromStdString(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        if (control == Control::Label34) {
            // Stored in either case, so that a text set under the busy line is not lost: the
            // function from busyStatusOf puts it on the label at the end.
            status_ = text;
            if (busyStatusShown_) {
                return;  // shown when the command ends
            }
        }
        label->setText(QString::fromStdString(text));
        // Without this, a label designed without a width would cut a longer caption off at its old
        // width.
        fitLabelWidth(label, designOf(control));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(QString::fromStdString(text));
    }
}

// False for a control that is not a check box; setChecked likewise does nothing for one.
bool TfMain::isChecked(Control control) const {
    const auto* box = qobject_cast<const QCheckBox*>(widget(control));
    return box != nullptr && box->isChecked();
}

void TfMain::setChecked(Control control, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(widget(control))) {
        box->setChecked(checked);
    }
}

std::vector<std::string> TfMain::paneLines(Control control) const {
    return pane(control)->lines();
}

void TfMain::setPaneLines(Control control, PaneText lines) {
    // Lands in the view or the editor, whichever is in front; in an unlocked pane it replaces what
    // was typed.
    pane(control)->setLines(std::move(lines));
}

void TfMain::addPaneLine(Control control, const std::string& line) {
    pane(control)->addLine(line);
}

void TfMain::setPaneReadOnly(Control control, bool readOnly) {
    // The pane takes its text along when it switches, and a call that asks for the present state
    // does nothing.
    pane(control)->setReadOnly(readOnly);
}

bool TfMain::isPaneReadOnly(Control control) const {
    return pane(control)->isReadOnly();
}

void TfMain::setListingLayout(ListingLayout layout) {
    const ListingPlacement placement = listingPlacement(layout);
    QWidget* memo = widget(Control::Memo3);
    // Only the top and the height change; the left edge and the width stay as they were.
    memo->setGeometry(memo->x(), placement.memoTop, memo->width(), placement.memoHeight);
    QWidget* title = widget(Control::Label6);
    title->move(title->x(), placement.labelTop);
    // Comes last because hiding the header may hand the focus to Memo3, which is then already in
    // its new place.
    showReportHeader(layout == ListingLayout::Header);
}

void TfMain::focus(Control control) {
    // With this reason an entry field keeps its cursor, where a Tab reason would select all its
    // text.
    focusTarget(control)->setFocus(Qt::OtherFocusReason);
}

// This and the boxes below only add this window as the parent and hand any answer back unchanged.
void TfMain::inform(const std::string& message) {
    boxes::inform(this, message);
}

bool TfMain::ask(const std::string& title, const std::string& text) {
    return boxes::ask(this, title, text);
}

void TfMain::showError(const std::string& message) {
    boxes::showError(this, message);
}

void TfMain::showFindings(const FindingsReport& report) {
    boxes::showFindings(this, report);
}

std::optional<std::filesystem::path> TfMain::pickFile(const FileDialogRequest& request) {
    return boxes::pickFile(this, request);
}

std::optional<std::filesystem::path> TfMain::pickFolder(const FolderDialogRequest& request) {
    return boxes::pickFolder(this, request);
}

std::optional<std::string> TfMain::choose(const std::string& title, const std::string& text,
                                          const std::vector<std::string>& items) {
    return boxes::choose(this, title, text, items);
}

std::optional<std::vector<std::string>> TfMain::chooseOrdered(
    const std::string& title, const std::string& text, const std::vector<std::string>& items) {
    return boxes::chooseOrdered(this, title, text, items);
}

}  // namespace pelgor

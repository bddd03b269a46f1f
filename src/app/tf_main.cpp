#include "app/tf_main.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <stdexcept>

#include "app/column_titles.hpp"
#include "app/control_fonts.hpp"
#include "app/help_texts.hpp"
#include "app/large_text_view.hpp"
#include "app/message_boxes.hpp"
#include "app/sketch/sketch_button.hpp"
#include "app/text_pane.hpp"

namespace pelgor {

namespace {

QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect rectOf(const Geometry& g) {
    return QRect(g.left, g.top, g.width, g.height);
}

// A label designed without a width takes the width of its caption.
void fitLabelWidth(QLabel* label, const ControlDesign& design) {
    if (design.geometry.width != 0 || design.control == Control::Label34) {
        return;
    }
    label->resize(label->sizeHint().width(),
                  std::max(design.geometry.height, label->sizeHint().height()));
}

bool wrapsWords(Control pane) {
    return pane != Control::Memo1;  // the catalogue keeps its columns on one row
}

}  // namespace

TfMain::TfMain(std::span<const HandlerEntry> handlers, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      form(*this, handlers) {
    setWindowTitle(qt(WindowCaption));
    setFixedSize(ClientWidth, ClientHeight);
    setFont(captionFont());

    for (const ControlDesign& design : formDesign()) {
        QWidget* control = createControl(design);
        control->setObjectName(qt(controlName(design.control)));
        control->setEnabled(design.enabled);
        widgets_[static_cast<std::size_t>(design.control)] = control;
    }
    // The listing pane and its opaque title line cover the report header
    // panel until the header layout uncovers it.
    widget(Control::Memo3)->raise();
    widget(Control::Label6)->raise();

    alignColumnTitles();
    applyTabOrder();
    centreOnScreen();
    form.FormCreate();
    addSketchButton(*this);
}

QWidget* TfMain::createControl(const ControlDesign& design) {
    const Control control = design.control;
    switch (design.kind) {
        case ControlKind::Memo:
            return createPane(design);
        case ControlKind::Label:
            return createLabel(design);
        case ControlKind::Panel: {
            auto* panel = new QFrame(this);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setGeometry(rectOf(design.geometry));
            auto* layout = new QHBoxLayout(panel);
            layout->setContentsMargins(4, 0, 4, 0);
            return panel;
        }
        case ControlKind::Edit: {
            auto* edit = new QLineEdit(qt(design.text), this);
            edit->setGeometry(rectOf(design.geometry));
            if (design.maxLength > 0) {
                edit->setMaxLength(design.maxLength);
            }
            if (design.alignment == Alignment::Right) {
                edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // A change, typed or set by a command, runs the field's change handler.
            connect(edit, &QLineEdit::textChanged, this,
                    [this, control] { form.perform(control); });
            return edit;
        }
        case ControlKind::Button: {
            auto* button = new QPushButton(qt(design.text), this);
            button->setGeometry(rectOf(design.geometry));
            connect(button, &QPushButton::clicked, this, [this, control] { form.press(control); });
            return button;
        }
        case ControlKind::CloseButton: {
            auto* button = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                           qt(design.text), this);
            button->setGeometry(rectOf(design.geometry));
            connect(button, &QPushButton::clicked, this, &QWidget::close);
            return button;
        }
    }
    throw std::logic_error("control of an unknown kind");
}

QWidget* TfMain::createPane(const ControlDesign& design) {
    auto* pane = new TextPane(this);
    pane->setGeometry(rectOf(design.geometry));
    pane->setFont(paneFont());
    pane->setWordWrap(wrapsWords(design.control));
    pane->setLines(initialPaneLines(design.control));
    return pane;
}

QWidget* TfMain::createLabel(const ControlDesign& design) {
    if (design.control == Control::Label34) {
        // The status line fills the panel docked at the bottom.
        QWidget* panel = widget(Control::Panel1);
        auto* status = new QLabel(qt(design.text), panel);
        panel->layout()->addWidget(status);
        return status;
    }
    auto* label = new QLabel(qt(design.text), this);
    label->setGeometry(rectOf(design.geometry));
    if (design.control == Control::Label6) {
        label->setAutoFillBackground(true);
        label->setBackgroundRole(QPalette::Button);  // the colour scroll bars are drawn in
    }
    fitLabelWidth(label, design);
    return label;
}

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
        gaps.push_back((left.x() + left.width() + right.x()) / 2.0 - widget(Control::Label8)->x());
    }
    fit(Control::Label8, gaps);
}

void TfMain::applyTabOrder() {
    // A pane's place in the order is its view's; its editor follows the view.
    const auto focusTarget = [this](Control control) {
        return designOf(control).kind == ControlKind::Memo ? pane(control)->view()
                                                           : widget(control);
    };
    const auto order = tabOrder();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        QWidget::setTabOrder(focusTarget(order[i]), focusTarget(order[i + 1]));
    }
}

void TfMain::centreOnScreen() {
    if (const QScreen* screen = this->screen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
}

QWidget* TfMain::widget(Control control) const {
    return widgets_[static_cast<std::size_t>(control)];
}

TextPane* TfMain::pane(Control control) const {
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

std::string TfMain::text(Control control) const {
    const QWidget* w = widget(control);
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        return edit->text().toStdString();
    }
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        return label->text().toStdString();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        return button->text().toStdString();
    }
    return {};
}

void TfMain::setText(Control control, const std::string& text) {
    QWidget* w = widget(control);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setText(QString::fromStdString(text));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(QString::fromStdString(text));
        fitLabelWidth(label, designOf(control));
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(QString::fromStdString(text));
    }
}

std::vector<std::string> TfMain::paneLines(Control control) const {
    return pane(control)->lines();
}

void TfMain::setPaneLines(Control control, PaneText lines) {
    pane(control)->setLines(std::move(lines));
}

void TfMain::addPaneLine(Control control, const std::string& line) {
    pane(control)->addLine(line);
}

void TfMain::setPaneReadOnly(Control control, bool readOnly) {
    pane(control)->setReadOnly(readOnly);
}

bool TfMain::isPaneReadOnly(Control control) const {
    return pane(control)->isReadOnly();
}

void TfMain::setListingLayout(ListingLayout layout) {
    const ListingPlacement placement = listingPlacement(layout);
    QWidget* memo = widget(Control::Memo3);
    memo->setGeometry(memo->x(), placement.memoTop, memo->width(), placement.memoHeight);
    QWidget* title = widget(Control::Label6);
    title->move(title->x(), placement.labelTop);
}

void TfMain::focus(Control control) {
    QWidget* target = widget(control);
    if (designOf(control).kind == ControlKind::Memo) {
        target = pane(control)->currentWidget();
    }
    target->setFocus(Qt::OtherFocusReason);
}

void TfMain::inform(const std::string& message) {
    boxes::inform(this, message);
}

bool TfMain::ask(const std::string& title, const std::string& text) {
    return boxes::ask(this, title, text);
}

void TfMain::showError(const std::string& message) {
    boxes::showError(this, message);
}

std::optional<std::filesystem::path> TfMain::pickFile(const FileDialogRequest& request) {
    return boxes::pickFile(this, request);
}

std::optional<std::filesystem::path> TfMain::pickFolder(const FolderDialogRequest& request) {
    return boxes::pickFolder(this, request);
}

}  // namespace pelgor

/*
 * Keeps one pane's text in either a read-only view or an editor that is built at the first unlock.
 * The widget in front is the only record of the mode, so setLines, addLine and lines ask
 * isReadOnly where to go. On a switch the text is carried over first and the other widget brought
 * forward last.
 */
#include "app/text_pane.hpp"

#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "app/large_text_view.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

void showBothScrollBars(QAbstractScrollArea* area) {
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// The editor's text: the lines joined by line breaks.
QString joined(const PaneText& lines) {
    // No break follows the last line: the lines a and b give a, a line break and b, and no lines
    // at all give an empty text.
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            text += '\n';
        }
        text += lines.line(i);
    }
    return QString::fromStdString(text);
}

}  // namespace

TextPane::TextPane(QWidget* parent) : QStackedWidget(parent), view_(new LargeTextView(this)) {
    showBothScrollBars(view_);
    addWidget(view_);
}

void TextPane::setLines(PaneText lines) {
    if (!isReadOnly()) {
        editor_->setPlainText(joined(lines));
        return;
    }
    view_->setLines(std::move(lines));
}

void TextPane::addLine(const std::string& line) {
    if (!isReadOnly()) {
        editor_->appendPlainText(QString::fromStdString(line));
        return;
    }
    view_->addLine(line);
}

std::vector<std::string> TextPane::lines() const {
    if (!isReadOnly()) {
        // A line break at the very end does not start another line, as when
        // the text is read from a file.
        return splitLines(editor_->toPlainText().toStdString());
    }
    return view_->lines().lines();
}

void TextPane::setReadOnly(bool readOnly) {
    if (readOnly == isReadOnly()) {
        return;
    }
    if (readOnly) {
        // lines() still reads the editor here because it is the current widget; after
        // setCurrentWidget it would read the view, and the typed text would be lost.
        view_->setLines(lines());
        editor_->clear();
        setCurrentWidget(view_);
        return;
    }
    createEditor();
    editor_->setPlainText(joined(view_->takeLines()));
    setCurrentWidget(editor_);
}

bool TextPane::isReadOnly() const {
    return editor_ == nullptr || currentWidget() != editor_;
}

void TextPane::setWordWrap(bool wrap) {
    // Kept for an editor that is not built yet; createEditor applies it.
    wrap_ = wrap;
    view_->setWordWrap(wrap);
    if (editor_ != nullptr) {
        editor_->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    }
}

QPlainTextEdit* TextPane::editor() const {
    return isReadOnly() ? nullptr : editor_;
}

void TextPane::createEditor() {
    if (editor_ != nullptr) {
        return;
    }
    editor_ = new QPlainTextEdit(this);
    showBothScrollBars(editor_);
    editor_->setLineWrapMode(wrap_ ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    editor_->setTabChangesFocus(true);  // Tab moves on, as in every other control
    QPalette palette = editor_->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    editor_->setPalette(palette);
    // Adding to a stack that already holds the view does not change the current widget, so the
    // pane stays read-only until setReadOnly brings the editor forward.
    addWidget(editor_);
    QWidget::setTabOrder(view_, editor_);  // the editor takes the view's place in the tab order
}

}  // namespace pelgor

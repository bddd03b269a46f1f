#pragma once

#include <QAbstractScrollArea>
#include <QString>

#include <string>

#include "form/pane_text.hpp"

class QTextLayout;

namespace pelgor {

// A read-only view of plain text for panes that may hold a million lines. It
// keeps the lines as they are given (UTF-8) and lays out only those on
// screen, so filling it costs no more than moving the lines in, and a scroll
// repaints a screenful whatever the size of the text. The vertical scroll bar
// counts lines; with word wrap a long line takes several rows. The selection
// stays visible when the view loses the focus.
class LargeTextView : public QAbstractScrollArea {
    Q_OBJECT
  public:
    explicit LargeTextView(QWidget* parent = nullptr);

    void setLines(PaneText lines);
    // Appends a line and scrolls to the end, so that the new line is seen.
    void addLine(const std::string& line);
    const PaneText& lines() const { return lines_; }
    PaneText takeLines();

    void setWordWrap(bool wrap);
    bool wordWrap() const { return wrap_; }

    void selectAll();
    QString selectedText() const;
    void copy() const;

    // The line shown at the top.
    qsizetype firstVisibleLine();
    void scrollToLine(qsizetype line);

    // Where text column `column` starts, in this view's coordinates, when the
    // view is scrolled fully left (the pitch of a monospace font).
    qreal columnX(qreal column) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // A place in the text: a line and a UTF-16 offset in that line's text.
    struct TextPosition {
        qsizetype line = 0;
        int offset = 0;
        auto operator<=>(const TextPosition&) const = default;
    };

    // The whole line, and the part of it that is laid out; offsets of a
    // position are the same in both.
    QString lineText(qsizetype line) const;
    QString shownText(qsizetype line) const;
    void layOut(QTextLayout& layout, qsizetype line) const;
    template <typename Visit>
    void forEachVisibleLine(Visit visit) const;
    TextPosition positionAt(QPoint point) const;
    qreal characterWidth() const;
    qreal wrapWidth() const;
    qreal textLeft() const;

    // Scroll ranges follow the lines and the viewport's size. Appending many
    // lines recomputes them once, when the events of the batch are done.
    void updateScrollRanges();
    void scheduleScrollRangeUpdate();
    void applyPendingScroll();

    PaneText lines_;
    std::size_t longestLine_ = 0;  // characters; estimates the scrollable width
    qreal widestSeen_ = 0;         // measured while painting; corrects the estimate
    bool wrap_ = false;
    TextPosition anchor_;
    TextPosition cursor_;
    bool rangeUpdateQueued_ = false;
    bool scrollToEndPending_ = false;
};

}  // namespace pelgor

#include "app/large_text_view.hpp"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.hpp"

namespace pelgor {

namespace {

constexpr int TextMargin = 2;
constexpr int TabStopColumns = 8;
// Width a line is laid out in when it must not wrap.
constexpr qreal Unbounded = 1 << 24;
// Laying out a line costs more than its length (a wrapped line of a megabyte
// takes minutes), and a line this long is no catalogue or sheet line but a
// file of another kind: only its start is shown, the rest stands as "…".
// Copying still takes the whole line.
constexpr std::size_t MaxShownBytes = 16384;
constexpr std::u16string_view CutMark = u"…";

// The part of a line that is laid out.
std::string_view shownPart(std::string_view line) {
    return cutToBytes(line, MaxShownBytes);
}

// Characters of the line as shown, for the scrollable width.
std::size_t shownLength(std::string_view line) {
    const std::string_view shown = shownPart(line);
    return utf8Length(shown) + (shown.size() < line.size() ? CutMark.size() : 0);
}

}  // namespace

LargeTextView::LargeTextView(QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

void LargeTextView::setLines(PaneText lines) {
    lines_ = std::move(lines);
    longestLine_ = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::string_view line = lines_.line(i);
        // A line has no more characters than bytes: most lines need no count.
        if (line.size() > longestLine_) {
            longestLine_ = std::max(longestLine_, shownLength(line));
        }
    }
    widestSeen_ = 0;
    anchor_ = cursor_ = {};
    scrollToEndPending_ = false;
    updateScrollRanges();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

void LargeTextView::addLine(const std::string& line) {
    lines_.append(line);
    longestLine_ = std::max(longestLine_, shownLength(line));
    scrollToEndPending_ = true;
    scheduleScrollRangeUpdate();
    viewport()->update();
}

PaneText LargeTextView::takeLines() {
    PaneText taken = std::move(lines_);
    setLines({});
    return taken;
}

void LargeTextView::setWordWrap(bool wrap) {
    wrap_ = wrap;
    updateScrollRanges();
    viewport()->update();
}

void LargeTextView::selectAll() {
    anchor_ = {};
    cursor_ = lines_.empty() ? TextPosition{}
                             : TextPosition{static_cast<qsizetype>(lines_.size()) - 1,
                                            static_cast<int>(lineText(lines_.size() - 1).size())};
    viewport()->update();
}

QString LargeTextView::selectedText() const {
    const auto [from, to] = std::minmax(anchor_, cursor_);
    if (from == to) {
        return {};
    }
    QString text;
    for (qsizetype line = from.line; line <= to.line; ++line) {
        const QString whole = lineText(line);
        const int start = line == from.line ? from.offset : 0;
        const int end = line == to.line ? to.offset : static_cast<int>(whole.size());
        text += whole.mid(start, end - start);
        if (line != to.line) {
            text += QLatin1Char('\n');
        }
    }
    return text;
}

void LargeTextView::copy() const {
    const QString text = selectedText();
    if (!text.isEmpty()) {
        QGuiApplication::clipboard()->setText(text);
    }
}

qsizetype LargeTextView::firstVisibleLine() {
    applyPendingScroll();
    return verticalScrollBar()->value();
}

void LargeTextView::scrollToLine(qsizetype line) {
    applyPendingScroll();
    verticalScrollBar()->setValue(static_cast<int>(line));
}

qreal LargeTextView::columnX(qreal column) const {
    return contentsRect().left() + TextMargin + column * characterWidth();
}

QString LargeTextView::lineText(qsizetype line) const {
    const std::string_view bytes = lines_.line(static_cast<std::size_t>(line));
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString LargeTextView::shownText(qsizetype line) const {
    const std::string_view bytes = lines_.line(static_cast<std::size_t>(line));
    const std::string_view shown = shownPart(bytes);
    QString text = QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
    if (shown.size() < bytes.size()) {
        text += QStringView(CutMark);
    }
    return text;
}

void LargeTextView::layOut(QTextLayout& layout, qsizetype line) const {
    QTextOption option;
    option.setWrapMode(wrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(TabStopColumns * characterWidth());
    layout.setText(shownText(line));
    layout.setFont(font());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
        row.setLineWidth(wrap_ ? wrapWidth() : Unbounded);
        row.setPosition(QPointF(0, y));
        y += row.height();
    }
    layout.endLayout();
}

// Lays out the lines from the top of the view down to its bottom edge and
// hands each to `visit` with the point its layout is drawn at; `visit`
// returns false to stop early.
template <typename Visit>
void LargeTextView::forEachVisibleLine(Visit visit) const {
    const qreal bottom = viewport()->height();
    const qreal left = textLeft();
    qreal top = TextMargin;
    for (auto line = static_cast<qsizetype>(verticalScrollBar()->value());
         line < static_cast<qsizetype>(lines_.size()) && top < bottom; ++line) {
        QTextLayout layout;
        layOut(layout, line);
        if (!visit(line, layout, QPointF(left, top))) {
            return;
        }
        top += layout.boundingRect().height();
    }
}

LargeTextView::TextPosition LargeTextView::positionAt(QPoint point) const {
    // Below the last line drawn: the end of that line.
    TextPosition last{verticalScrollBar()->value(), 0};
    std::optional<TextPosition> found;
    forEachVisibleLine([&](qsizetype line, const QTextLayout& layout, QPointF origin) {
        last = {line, static_cast<int>(layout.text().size())};
        if (point.y() >= origin.y() + layout.boundingRect().height()) {
            return true;
        }
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            if (point.y() < origin.y() + row.y() + row.height() || i + 1 == layout.lineCount()) {
                found = TextPosition{line, row.xToCursor(point.x() - origin.x())};
                break;
            }
        }
        return false;
    });
    if (lines_.empty()) {
        return {};
    }
    return found.value_or(last);
}

qreal LargeTextView::characterWidth() const {
    return QFontMetricsF(font()).horizontalAdvance(QLatin1Char('0'));
}

qreal LargeTextView::wrapWidth() const {
    return std::max<qreal>(1, viewport()->width() - 2 * TextMargin);
}

qreal LargeTextView::textLeft() const {
    return TextMargin - (wrap_ ? 0 : horizontalScrollBar()->value());
}

void LargeTextView::updateScrollRanges() {
    rangeUpdateQueued_ = false;
    const auto count = static_cast<qsizetype>(lines_.size());
    const qreal height = std::max(1, viewport()->height() - TextMargin);
    const qreal rowHeight = QFontMetricsF(font()).height();
    const int rows = std::max(1, static_cast<int>(height / rowHeight));

    qsizetype lastTop = std::max<qsizetype>(0, count - rows);
    if (wrap_) {
        // The last top line is the first of the lines at the end that fit.
        qsizetype top = count;
        qreal used = 0;
        while (top > 0) {
            QTextLayout layout;
            layOut(layout, top - 1);
            used += layout.boundingRect().height();
            if (used > height) {
                break;
            }
            --top;
        }
        lastTop = top == count ? std::max<qsizetype>(0, count - 1) : top;
    }
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, static_cast<int>(lastTop));
    vertical->setPageStep(rows);

    QScrollBar* horizontal = horizontalScrollBar();
    if (wrap_) {
        horizontal->setRange(0, 0);
    } else {
        const qreal widest = std::max(longestLine_ * characterWidth(), widestSeen_);
        const int overflow =
            static_cast<int>(std::ceil(widest + 2 * TextMargin)) - viewport()->width();
        horizontal->setRange(0, std::max(0, overflow));
        horizontal->setPageStep(viewport()->width());
        horizontal->setSingleStep(std::max(1, static_cast<int>(characterWidth())));
    }
}

void LargeTextView::scheduleScrollRangeUpdate() {
    if (rangeUpdateQueued_) {
        return;
    }
    rangeUpdateQueued_ = true;
    QTimer::singleShot(0, this, [this] { applyPendingScroll(); });
}

void LargeTextView::applyPendingScroll() {
    if (rangeUpdateQueued_) {
        updateScrollRanges();
    }
    if (scrollToEndPending_) {
        scrollToEndPending_ = false;
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    }
}

void LargeTextView::paintEvent(QPaintEvent*) {
    applyPendingScroll();
    QPainter painter(viewport());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    // Active colours whatever the focus: the selection must stay visible.
    QTextCharFormat selected;
    selected.setBackground(palette().color(QPalette::Active, QPalette::Highlight));
    selected.setForeground(palette().color(QPalette::Active, QPalette::HighlightedText));
    const auto [from, to] = std::minmax(anchor_, cursor_);

    qreal widest = 0;
    forEachVisibleLine([&](qsizetype line, QTextLayout& layout, QPointF origin) {
        QList<QTextLayout::FormatRange> selections;
        if (from != to && from.line <= line && line <= to.line) {
            const int start = line == from.line ? from.offset : 0;
            const int end = line == to.line ? to.offset : static_cast<int>(layout.text().size());
            selections.append({start, end - start, selected});
        }
        layout.draw(&painter, origin, selections);
        widest = std::max(widest, layout.maximumWidth());
        return true;
    });
    if (!wrap_ && widest > widestSeen_ && widest > longestLine_ * characterWidth()) {
        widestSeen_ = widest;  // a glyph wider than the pitch: let the user scroll to it
        QTimer::singleShot(0, this, [this] { updateScrollRanges(); });
    }
}

void LargeTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
}

void LargeTextView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        widestSeen_ = 0;
        updateScrollRanges();
        viewport()->update();
    }
}

void LargeTextView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::MoveToStartOfDocument)) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->matches(QKeySequence::MoveToEndOfDocument)) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else if (event->matches(QKeySequence::MoveToStartOfLine)) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
    } else if (event->matches(QKeySequence::MoveToEndOfLine)) {
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
    } else {
        QAbstractScrollArea::keyPressEvent(event);  // arrows and pages scroll
    }
}

void LargeTextView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    cursor_ = positionAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        anchor_ = cursor_;
    }
    viewport()->update();
}

void LargeTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    // Dragging past an edge scrolls, so a selection can reach beyond the view.
    QPoint point = event->position().toPoint();
    if (point.y() < 0) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        point.setY(0);
    } else if (point.y() >= viewport()->height()) {
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        point.setY(viewport()->height() - 1);
    }
    cursor_ = positionAt(point);
    viewport()->update();
}

void LargeTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("Копировать"), this, [this] { copy(); });
    copyAction->setEnabled(anchor_ != cursor_);
    menu.addAction(QStringLiteral("Выделить всё"), this, [this] { selectAll(); });
    menu.exec(event->globalPos());
}

void LargeTextView::scrollContentsBy(int, int) {
    viewport()->update();
}

}  // namespace pelgor

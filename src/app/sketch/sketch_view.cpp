#include "app/sketch/sketch_view.hpp"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

constexpr double WheelStep = 1.25;  // zoom per notch of the wheel
constexpr double ClickSlack = 4;    // screen units a click may move and stay a click
constexpr double MinZoom = 0.02;
constexpr double MaxZoom = 2000;
// Screen room kept at fit around the points: symbols and labels, the north
// arrow, the scale bar over the legend.
constexpr double FitRoomLeft = 30;
constexpr double FitRoomRight = 90;
constexpr double FitRoomTop = 70;
constexpr double ScaleBarRoom = 40;
// A drawing that takes longer than this to paint is followed by its picture
// while the user zooms or pans; they pause after this long without a move.
constexpr qint64 FrameBudgetMs = 30;
constexpr int PauseMs = 150;

// The page rectangle the shown points take; none for fewer than two places.
std::optional<QRectF> pointsExtent(const TraverseSketch& sketch) {
    double left = HUGE_VAL;
    double top = HUGE_VAL;
    double right = -HUGE_VAL;
    double bottom = -HUGE_VAL;
    for (const SketchPoint& point : sketch.points) {
        if (!point.absent) {
            left = std::min(left, point.at.x);
            right = std::max(right, point.at.x);
            top = std::min(top, point.at.y);
            bottom = std::max(bottom, point.at.y);
        }
    }
    if (!(right > left || bottom > top)) {
        return std::nullopt;
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The offset along one axis: a page larger than the view stays within its
// edges; a smaller one is centred.
double placed(double offset, double pageLength, double viewLength) {
    if (pageLength <= viewLength) {
        return (viewLength - pageLength) / 2;
    }
    return std::clamp(offset, viewLength - pageLength, 0.0);
}

}  // namespace

SketchView::SketchView(TraverseSketch sketch, QWidget* parent)
    : QAbstractScrollArea(parent), sketch_(std::move(sketch)) {
    setMinimumSize(320, 240);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setCursor(Qt::OpenHandCursor);
    pause_.setSingleShot(true);
    pause_.setInterval(PauseMs);
    connect(&pause_, &QTimer::timeout, this, [this] {
        moving_ = false;
        viewport()->update();
    });
}

SketchViewport SketchView::sketchViewport() const {
    return {zoom_,
            {offset_.x(), offset_.y()},
            static_cast<double>(viewport()->width()),
            static_cast<double>(viewport()->height())};
}

void SketchView::setSketch(TraverseSketch sketch) {
    sketch_ = std::move(sketch);
    moving_ = false;
    fitToWindow();
}

void SketchView::updateSketch(TraverseSketch sketch) {
    sketch_ = std::move(sketch);
    moving_ = false;
    if (fitted_) {
        fitToWindow();
    } else {
        placePage();
    }
}

void SketchView::fitToWindow() {
    const double width = viewport()->width();
    const double height = viewport()->height();
    // The whole page, centred: where the points give no extent, and the
    // least the drawing is shown at.
    zoom_ = std::min(width / sketch_.width, height / sketch_.height);
    offset_ = {(width - sketch_.width * zoom_) / 2, (height - sketch_.height * zoom_) / 2};
    // The points themselves fill the window but for the room their symbols
    // and labels take, the north arrow above and the legend below.
    const std::optional<QRectF> drawn = pointsExtent(sketch_);
    if (drawn) {
        const double legend = LegendLineStep * static_cast<double>(sketch_.legend.size()) +
                              ScaleBarRoom + OverlayMargin;
        const QRectF area =
            QRectF(0, 0, width, height).adjusted(FitRoomLeft, FitRoomTop, -FitRoomRight, -legend);
        const double zoom = std::min(area.width() / std::max(drawn->width(), 1e-9),
                                     area.height() / std::max(drawn->height(), 1e-9));
        if (zoom > zoom_ && area.isValid()) {
            zoom_ = std::min(zoom, MaxZoom);
            offset_ = area.center() - drawn->center() * zoom_;
        }
    }
    fitted_ = true;
    placePage();
}

void SketchView::zoomAbout(QPointF anchor, double factor) {
    const double zoom = std::clamp(zoom_ * factor, MinZoom, MaxZoom);
    const QPointF page = (anchor - offset_) / zoom_;
    zoom_ = zoom;
    offset_ = anchor - page * zoom_;
    fitted_ = false;
    placePage();
}

void SketchView::panBy(QPointF delta) {
    offset_ += delta;
    fitted_ = false;
    placePage();
}

void SketchView::centreOn(const PagePoint& page) {
    offset_ = QPointF(viewport()->width() / 2.0 - page.x * zoom_,
                      viewport()->height() / 2.0 - page.y * zoom_);
    fitted_ = false;
    placePage();
}

void SketchView::placePage() {
    const double width = viewport()->width();
    const double height = viewport()->height();
    offset_ = {placed(offset_.x(), sketch_.width * zoom_, width),
               placed(offset_.y(), sketch_.height * zoom_, height)};
    placing_ = true;
    horizontalScrollBar()->setRange(0,
                                    std::max(0, static_cast<int>(sketch_.width * zoom_ - width)));
    horizontalScrollBar()->setPageStep(static_cast<int>(width));
    horizontalScrollBar()->setValue(static_cast<int>(std::lround(-std::min(offset_.x(), 0.0))));
    verticalScrollBar()->setRange(0,
                                  std::max(0, static_cast<int>(sketch_.height * zoom_ - height)));
    verticalScrollBar()->setPageStep(static_cast<int>(height));
    verticalScrollBar()->setValue(static_cast<int>(std::lround(-std::min(offset_.y(), 0.0))));
    placing_ = false;
    viewport()->update();
}

void SketchView::scrollContentsBy(int, int) {
    if (placing_) {
        return;
    }
    userMoves();
    if (horizontalScrollBar()->maximum() > 0) {
        offset_.setX(-horizontalScrollBar()->value());
    }
    if (verticalScrollBar()->maximum() > 0) {
        offset_.setY(-verticalScrollBar()->value());
    }
    fitted_ = false;
    viewport()->update();
}

void SketchView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    if (moving_ && !drawing_.isNull()) {
        // The picture as the drawing would move: page points p went to
        // p·drawnZoom + drawnOffset and go to p·zoom + offset now.
        const double scale = zoom_ / drawnZoom_;
        painter.fillRect(viewport()->rect(), Qt::white);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.translate(offset_);
        painter.scale(scale, scale);
        painter.translate(-drawnOffset_);
        painter.drawPixmap(0, 0, drawing_);
        painter.restore();
    } else {
        paintDrawing(painter);
    }
    paintSketchOverlays(painter, sketch_, sketchViewport());
}

void SketchView::paintDrawing(QPainter& painter) {
    QElapsedTimer timer;
    timer.start();
    const qreal ratio = viewport()->devicePixelRatioF();
    drawing_ = QPixmap(viewport()->size() * ratio);
    drawing_.setDevicePixelRatio(ratio);
    {
        QPainter onPicture(&drawing_);
        onPicture.setFont(painter.font());
        paintSketchDrawing(onPicture, sketch_, sketchViewport());
    }
    drawnZoom_ = zoom_;
    drawnOffset_ = offset_;
    painter.drawPixmap(0, 0, drawing_);
    slowDrawing_ = timer.elapsed() > FrameBudgetMs;
}

void SketchView::userMoves() {
    if (slowDrawing_) {
        moving_ = true;
        pause_.start();
    }
}

void SketchView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    moving_ = false;  // the picture has the old size
    if (fitted_) {
        fitToWindow();
    } else {
        placePage();
    }
}

void SketchView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    userMoves();
    zoomAbout(event->position(), std::pow(WheelStep, notches));
    event->accept();
}

void SketchView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragFrom_ = event->position();
        pressedAt_ = event->position();
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void SketchView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        userMoves();
        panBy(event->position() - dragFrom_);
        dragFrom_ = event->position();
    }
}

void SketchView::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasDragging = dragging_;
    dragging_ = false;
    viewport()->setCursor(Qt::OpenHandCursor);
    // A press and release in place is a click, not a drag.
    if (wasDragging && event->button() == Qt::LeftButton &&
        (event->position() - pressedAt_).manhattanLength() <= ClickSlack) {
        emit clicked(event->position());
    }
}

}  // namespace pelgor

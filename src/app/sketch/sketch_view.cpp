#include "app/sketch/sketch_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

constexpr double WheelStep = 1.25;  // zoom per notch of the wheel
constexpr double ClickSlack = 4;    // screen units a click may move and stay a click
constexpr double MinZoom = 0.02;
constexpr double MaxZoom = 2000;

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
}

SketchViewport SketchView::sketchViewport() const {
    return {zoom_,
            {offset_.x(), offset_.y()},
            static_cast<double>(viewport()->width()),
            static_cast<double>(viewport()->height())};
}

void SketchView::setSketch(TraverseSketch sketch) {
    sketch_ = std::move(sketch);
    fitToWindow();
}

void SketchView::updateSketch(TraverseSketch sketch) {
    sketch_ = std::move(sketch);
    if (fitted_) {
        fitToWindow();
    } else {
        placePage();
    }
}

void SketchView::fitToWindow() {
    zoom_ = std::min(viewport()->width() / sketch_.width, viewport()->height() / sketch_.height);
    offset_ = {(viewport()->width() - sketch_.width * zoom_) / 2,
               (viewport()->height() - sketch_.height * zoom_) / 2};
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
    paintSketch(painter, sketch_, sketchViewport());
}

void SketchView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (fitted_) {
        fitToWindow();
    } else {
        placePage();
    }
}

void SketchView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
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

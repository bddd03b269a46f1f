#include "app/sketch/sketch_view.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

constexpr double WheelStep = 1.25;  // zoom per notch of the wheel
constexpr double MinZoom = 0.02;
constexpr double MaxZoom = 500;

}  // namespace

SketchView::SketchView(TraverseSketch sketch, QWidget* parent)
    : QWidget(parent), sketch_(std::move(sketch)) {
    setMinimumSize(320, 240);
    setCursor(Qt::OpenHandCursor);
}

void SketchView::setSketch(TraverseSketch sketch) {
    sketch_ = std::move(sketch);
    fitToWindow();
}

void SketchView::fitToWindow() {
    zoom_ = std::min(width() / sketch_.width, height() / sketch_.height);
    offset_ = {(width() - sketch_.width * zoom_) / 2, (height() - sketch_.height * zoom_) / 2};
    fitted_ = true;
    update();
}

void SketchView::zoomAbout(QPointF anchor, double factor) {
    const double zoom = std::clamp(zoom_ * factor, MinZoom, MaxZoom);
    const QPointF page = (anchor - offset_) / zoom_;
    zoom_ = zoom;
    offset_ = anchor - page * zoom_;
    fitted_ = false;
    update();
}

void SketchView::panBy(QPointF delta) {
    offset_ += delta;
    fitted_ = false;
    update();
}

void SketchView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(225, 225, 225));
    painter.translate(offset_);
    painter.scale(zoom_, zoom_);
    paintSketch(painter, sketch_);
}

void SketchView::resizeEvent(QResizeEvent*) {
    if (fitted_) {
        fitToWindow();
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
        setCursor(Qt::ClosedHandCursor);
    }
}

void SketchView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        panBy(event->position() - dragFrom_);
        dragFrom_ = event->position();
    }
}

void SketchView::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
}

}  // namespace pelgor

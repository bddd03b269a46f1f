#include "render/sketch_painter.hpp"

#include <QFont>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QString>
#include <cmath>

namespace pelgor {

namespace {

constexpr double PointSize = 7;  // page units: half the triangle's side, the circle's radius
constexpr double TextSize = 13;
const QColor ControlColor(170, 20, 20);
const QColor StationColor(20, 90, 170);
const QColor LegColor(30, 30, 30);
const QColor MarkColor(230, 0, 0);
const QColor MisclosureColor(200, 0, 200);

QPointF at(const PagePoint& p) {
    return {p.x, p.y};
}

QLineF line(const PageLine& l) {
    return {at(l.from), at(l.to)};
}

// A line with an open head at its end.
void drawArrow(QPainter& painter, const QLineF& shaft, double head) {
    painter.drawLine(shaft);
    if (shaft.length() <= 0) {
        return;
    }
    QLineF back(shaft.p2(), shaft.p1());
    back.setLength(head);
    QLineF left = back;
    left.setAngle(back.angle() + 25);
    QLineF right = back;
    right.setAngle(back.angle() - 25);
    painter.drawLine(left);
    painter.drawLine(right);
}

void drawPoint(QPainter& painter, const SketchPoint& point) {
    const QPointF c = at(point.at);
    const QColor color = point.control ? ControlColor : StationColor;
    painter.setPen(QPen(point.marked ? MarkColor : color, point.marked ? 3 : 1.5));
    painter.setBrush(point.control ? QBrush(color) : QBrush(Qt::white));
    if (point.control) {
        const double h = PointSize * std::sqrt(3.0);
        painter.drawPolygon(QPolygonF({c + QPointF(0, -h * 2 / 3), c + QPointF(PointSize, h / 3),
                                       c + QPointF(-PointSize, h / 3)}));
    } else {
        painter.drawEllipse(c, PointSize * 0.8, PointSize * 0.8);
    }
    if (point.marked) {
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, PointSize * 2.2, PointSize * 2.2);
    }
    painter.setPen(point.marked ? MarkColor : Qt::black);
    painter.drawText(c + QPointF(PointSize * 1.4, -PointSize * 1.2),
                     QString::fromStdString(point.name));
}

}  // namespace

void paintSketch(QPainter& painter, const TraverseSketch& sketch) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, sketch.width, sketch.height), Qt::white);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(TextSize));
    painter.setFont(font);

    painter.setPen(QPen(LegColor, 1.2, Qt::DashLine));
    for (const auto& orientation : sketch.orientationLines) {
        painter.drawLine(line(orientation));
    }
    for (const auto& leg : sketch.legs) {
        painter.setPen(leg.marked ? QPen(MarkColor, 4) : QPen(LegColor, 1.8));
        painter.drawLine(line(leg.line));
    }
    for (const auto& point : sketch.points) {
        drawPoint(painter, point);
    }

    painter.setPen(QPen(MisclosureColor, 2));
    drawArrow(painter, line(sketch.misclosure.line), 9);

    painter.setPen(QPen(Qt::black, 2));
    drawArrow(painter, line(sketch.northArrow), 10);
    painter.drawText(at(sketch.northArrow.to) + QPointF(-4, -4), QStringLiteral("С"));

    const QLineF bar = line(sketch.scaleBar.line);
    painter.drawLine(bar);
    painter.drawLine(QLineF(bar.p1() + QPointF(0, -5), bar.p1() + QPointF(0, 5)));
    painter.drawLine(QLineF(bar.p2() + QPointF(0, -5), bar.p2() + QPointF(0, 5)));
    painter.drawText(bar.p1() + QPointF(0, -8), QString::fromStdString(sketch.scaleBar.label));

    // The legend under the drawing area, one line each.
    double y = sketch.scaleBar.line.from.y + TextSize * 2.2;
    for (const auto& text : sketch.legend) {
        painter.drawText(QPointF(sketch.scaleBar.line.from.x, y), QString::fromStdString(text));
        y += TextSize * 1.5;
    }
    painter.restore();
}

}  // namespace pelgor

#include "render/sketch_painter.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

namespace pelgor {

namespace {

const QColor ControlColor(170, 20, 20);
const QColor StationColor(20, 90, 170);
const QColor NodalColor(120, 40, 160);
const QColor LegColor(30, 30, 30);
const QColor MarkColor(230, 0, 0);
const QColor MisclosureColor(200, 0, 200);
const QColor EllipseColor(0, 150, 60);
const QColor SuspectColor(240, 130, 0);    // the adjustment's blunder group and weakest station
const QColor SelectionColor(0, 120, 255);  // the station chosen in the table
const QColor OverlayBackground(255, 255, 255, 215);
constexpr double BoxPadding = 6;
constexpr double MinVisibleEllipse = 0.5;   // semi-major axis on screen, pixels
constexpr std::size_t DenseEllipses = 300;  // more on screen: outlines only
constexpr std::size_t DenseSymbols = 1500;  // more on screen: drawn unsmoothed

QPointF at(const PagePoint& p) {
    return {p.x, p.y};
}

QLineF onScreen(const SketchViewport& viewport, const PageLine& l) {
    return {at(viewport.toScreen(l.from)), at(viewport.toScreen(l.to))};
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

// A station with nothing to say but its place.
bool isPlainStation(const SketchPoint& point) {
    return !point.control && !point.nodal && !point.marked && !point.suspect && !point.selected &&
           !point.weakest && !point.openEnd;
}

void drawSymbol(QPainter& painter, const SketchPoint& point, QPointF c) {
    const QColor color = point.control ? ControlColor : point.nodal ? NodalColor : StationColor;
    painter.setPen(QPen(point.marked ? MarkColor : color, point.marked ? 3 : 1.5));
    // QPainter takes any new brush for a change of style, even an equal one.
    const QBrush fill = point.control || point.nodal ? QBrush(color) : QBrush(Qt::white);
    if (painter.brush() != fill) {
        painter.setBrush(fill);
    }
    const double size = SketchSymbolSize;
    if (point.nodal) {
        painter.drawRect(
            QRectF(c - QPointF(size * 0.8, size * 0.8), QSizeF(size * 1.6, size * 1.6)));
    } else if (point.control) {
        const double h = size * std::sqrt(3.0);
        painter.drawPolygon(QPolygonF(
            {c + QPointF(0, -h * 2 / 3), c + QPointF(size, h / 3), c + QPointF(-size, h / 3)}));
    } else {
        painter.drawEllipse(c, size * 0.8, size * 0.8);
    }
    // The rings are hollow. The brush is changed only for them: a plain
    // station then leaves the painter as it found it, and a vector picture
    // of a long traverse needs no new style for each of its stations.
    const bool ringed = point.marked || point.suspect || point.selected || point.weakest;
    if (ringed) {
        painter.setBrush(Qt::NoBrush);
    }
    if (point.marked) {
        painter.drawEllipse(c, size * 2.2, size * 2.2);
    }
    if (point.suspect) {
        painter.setPen(QPen(SuspectColor, 2.5, Qt::DashLine));
        painter.drawEllipse(c, size * 3, size * 3);
    }
    if (point.selected) {
        painter.setPen(QPen(SelectionColor, 3));
        painter.drawEllipse(c, size * 3.8, size * 3.8);
    }
    if (point.openEnd) {
        // The end of an open traverse: a new point that nothing checks.
        painter.setPen(QPen(ControlColor, 2, Qt::DashLine));
        painter.drawEllipse(c, size * 2.2, size * 2.2);
    }
    if (point.weakest) {
        painter.setPen(QPen(SuspectColor, 2.5));
        painter.drawRect(
            QRectF(c - QPointF(size * 1.8, size * 1.8), QSizeF(size * 3.6, size * 3.6)));
    }
}

// An error ellipse projected with the viewport's zoom, so that it grows with
// the drawing, with its long axis; its direction is clockwise from north,
// which is up. It is one path in the page's own coordinates, so that a
// hundred thousand of them draw without a change of the painter's state.
QPainterPath errorEllipsePath(const SketchEllipse& ellipse, const SketchViewport& viewport) {
    const double a = ellipse.a * viewport.zoom;
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), a, ellipse.b * viewport.zoom);
    path.moveTo(-a, 0);
    path.lineTo(a, 0);
    // The a axis is drawn along the screen's x (east, 90°) and turned; the
    // screen's y points down, so Qt's positive rotation is clockwise.
    const QPointF centre = at(viewport.toScreen(ellipse.centre));
    QTransform turned;
    turned.translate(centre.x(), centre.y());
    turned.rotate(ellipse.direction - 90);
    return turned.map(path);
}

// The labels placed so far, by the cells of the view they cover, so that a
// new label is tested against its neighbours only.
class LabelGrid {
  public:
    explicit LabelGrid(const QRectF& view)
        : columns_(cell(view.width()) + 1),
          rows_(cell(view.height()) + 1),
          cells_(static_cast<std::size_t>(columns_ * rows_)) {}

    bool overlaps(const QRectF& box) const {
        bool found = false;
        visit(*this, box, [&](const std::vector<QRectF>& boxes) {
            found = found || std::any_of(boxes.begin(), boxes.end(),
                                         [&](const QRectF& b) { return b.intersects(box); });
        });
        return found;
    }

    void add(const QRectF& box) {
        visit(*this, box, [&](std::vector<QRectF>& boxes) { boxes.push_back(box); });
    }

  private:
    static constexpr double CellSize = 48;

    static int cell(double at) { return static_cast<int>(std::floor(at / CellSize)); }

    // Calls f with the boxes of every cell `box` covers (clamped to the view).
    template <typename Grid, typename F>
    static void visit(Grid& grid, const QRectF& box, F&& f) {
        const int left = std::clamp(cell(box.left()), 0, grid.columns_ - 1);
        const int right = std::clamp(cell(box.right()), 0, grid.columns_ - 1);
        const int top = std::clamp(cell(box.top()), 0, grid.rows_ - 1);
        const int bottom = std::clamp(cell(box.bottom()), 0, grid.rows_ - 1);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                f(grid.cells_[static_cast<std::size_t>(row * grid.columns_ + column)]);
            }
        }
    }

    int columns_;
    int rows_;
    std::vector<std::vector<QRectF>> cells_;
};

QPointF labelBaseline(QPointF symbol) {
    return symbol + QPointF(SketchSymbolSize * 1.4, -SketchSymbolSize * 1.2);
}

// The light box under text lines whose first baseline starts at `firstBaseline`.
QRectF textBlockBox(const QFont& font, QPointF firstBaseline,
                    const std::vector<std::string>& lines) {
    const QFontMetricsF metrics(font);
    double width = 0;
    for (const auto& line : lines) {
        width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
    }
    return {
        firstBaseline.x() - BoxPadding, firstBaseline.y() - metrics.ascent() - BoxPadding,
        width + 2 * BoxPadding,
        LegendLineStep * static_cast<double>(lines.size() - 1) + metrics.height() + 2 * BoxPadding};
}

// Text lines on a light box, so that the drawing under them does not hide them.
void drawTextBlock(QPainter& painter, QPointF firstBaseline,
                   const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    painter.fillRect(textBlockBox(painter.font(), firstBaseline, lines), OverlayBackground);
    QPointF baseline = firstBaseline;
    for (const auto& line : lines) {
        painter.drawText(baseline, QString::fromStdString(line));
        baseline.ry() += LegendLineStep;
    }
}

// Where the legend covers the fewest points of the view: its place in the
// lower left corner, else the lower right one, else, with no title block
// there, the upper left one.
QPointF legendPlace(const QFont& font, const TraverseSketch& sketch, const SketchViewport& viewport,
                    const SketchOverlay& overlay, const std::vector<std::string>& legend,
                    bool titleBlock) {
    const QPointF lowerLeft = at(overlay.legendStart);
    if (legend.empty()) {
        return lowerLeft;
    }
    const QRectF box = textBlockBox(font, lowerLeft, legend);
    std::vector<QPointF> places{
        {viewport.width - OverlayMargin - box.width() + BoxPadding, lowerLeft.y()}};
    if (!titleBlock) {
        places.emplace_back(lowerLeft.x(), OverlayMargin + lowerLeft.y() - box.top());
    }
    const auto covered = [&](QPointF place) {
        const QRectF area = box.translated(place - lowerLeft);
        return std::count_if(sketch.points.begin(), sketch.points.end(), [&](const SketchPoint& p) {
            return !p.absent && area.contains(at(viewport.toScreen(p.at)));
        });
    };
    QPointF best = lowerLeft;
    auto fewest = covered(lowerLeft);
    for (const QPointF& place : places) {
        const auto count = fewest == 0 ? fewest : covered(place);
        if (count < fewest) {
            best = place;
            fewest = count;
        }
    }
    return best;
}

void drawOverlay(QPainter& painter, const SketchOverlay& overlay,
                 const std::vector<std::string>& legend) {
    painter.setPen(QPen(Qt::black, 2));
    const QLineF north(at(overlay.northArrow.from), at(overlay.northArrow.to));
    painter.fillRect(QRectF(north.p2() + QPointF(-14, -20), north.p1() + QPointF(14, 6)),
                     OverlayBackground);
    drawArrow(painter, north, 10);
    painter.drawText(north.p2() + QPointF(-4, -4), QStringLiteral("С"));

    const QLineF bar(at(overlay.scaleBar.line.from), at(overlay.scaleBar.line.to));
    painter.fillRect(
        QRectF(bar.p1() + QPointF(-BoxPadding, -24), bar.p2() + QPointF(BoxPadding, 8)),
        OverlayBackground);
    painter.drawLine(bar);
    painter.drawLine(QLineF(bar.p1() + QPointF(0, -5), bar.p1() + QPointF(0, 5)));
    painter.drawLine(QLineF(bar.p2() + QPointF(0, -5), bar.p2() + QPointF(0, 5)));
    painter.drawText(bar.p1() + QPointF(0, -8), QString::fromStdString(overlay.scaleBar.label));

    drawTextBlock(painter, at(overlay.legendStart), legend);
}

}  // namespace

std::vector<std::string> wrappedLines(const std::vector<std::string>& lines, const QFont& font,
                                      double width) {
    const QFontMetricsF metrics(font);
    std::vector<std::string> wrapped;
    for (const std::string& line : lines) {
        const QString text = QString::fromStdString(line);
        qsizetype indent = 0;
        while (indent < text.size() && text[indent] == QLatin1Char(' ')) {
            ++indent;
        }
        // A continuation keeps the line's indent and two blanks more.
        const QString continuation(indent + 2, QLatin1Char(' '));
        QString current = text.left(indent);
        bool first = true;
        for (const QString& word : text.mid(indent).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString tried = first ? current + word : current + QLatin1Char(' ') + word;
            if (!first && metrics.horizontalAdvance(tried) > width) {
                wrapped.push_back(current.toStdString());
                current = continuation + word;
            } else {
                current = tried;
            }
            first = false;
        }
        wrapped.push_back(current.toStdString());
    }
    return wrapped;
}

QFont sketchFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(SketchTextPixels);
    return font;
}

std::vector<PlacedLabel> placeLabels(const TraverseSketch& sketch, const SketchViewport& viewport,
                                     const QFont& font) {
    const QFontMetricsF metrics(font);
    const double ascent = metrics.ascent();
    const double descent = metrics.descent();
    std::vector<std::size_t> order(sketch.points.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    const auto rank = [&](std::size_t i) {
        const SketchPoint& p = sketch.points[i];
        return p.nodal                                            ? 0
               : p.selected || p.marked || p.suspect || p.weakest ? 1
               : p.control                                        ? 2
                                                                  : 3;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    const QRectF view(0, 0, viewport.width, viewport.height);
    std::vector<PlacedLabel> placed;
    LabelGrid grid(view);
    for (const std::size_t i : order) {
        const SketchPoint& point = sketch.points[i];
        if (point.absent) {
            continue;
        }
        const QPointF baseline = labelBaseline(at(viewport.toScreen(point.at)));
        // A label runs right from its baseline's start within one line:
        // below, above or right of the view it cannot show. A station's
        // label whose start on the baseline is covered by a label placed
        // before is left out too. Both are known before the name is
        // measured, which in a dense view spares almost every measurement.
        if (baseline.x() > view.right() || baseline.y() - ascent > view.bottom() ||
            baseline.y() + descent < view.top() ||
            (!point.nodal && grid.overlaps(QRectF(baseline.x(), baseline.y() - 1, 1, 1)))) {
            continue;
        }
        const QRectF box =
            metrics.boundingRect(QString::fromStdString(point.name)).translated(baseline);
        if (!box.intersects(view)) {
            continue;  // off screen: takes no room from a label that shows
        }
        if (point.nodal || !grid.overlaps(box)) {
            placed.push_back({i, box});
            grid.add(box);
        }
    }
    return placed;
}

PlacedLegend placeLegend(const TraverseSketch& sketch, const SketchViewport& viewport,
                         const QFont& font, bool titleBlock) {
    PlacedLegend legend;
    // The legend wraps to the view's width rather than run out of it.
    legend.lines =
        wrappedLines(sketch.legend, font, viewport.width - 2 * (OverlayMargin + BoxPadding));
    const SketchOverlay overlay = overlayFor(sketch, viewport, legend.lines.size());
    legend.firstBaseline = legendPlace(font, sketch, viewport, overlay, legend.lines, titleBlock);
    if (!legend.lines.empty()) {
        legend.box = textBlockBox(font, legend.firstBaseline, legend.lines);
    }
    return legend;
}

void paintSketch(QPainter& painter, const TraverseSketch& sketch, const SketchViewport& viewport,
                 const std::vector<std::string>& titleBlock) {
    paintSketchDrawing(painter, sketch, viewport);
    paintSketchOverlays(painter, sketch, viewport, titleBlock);
}

void paintSketchDrawing(QPainter& painter, const TraverseSketch& sketch,
                        const SketchViewport& viewport) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, viewport.width, viewport.height), Qt::white);
    painter.setFont(sketchFont(painter.font()));

    // What lies wholly outside the view is not drawn: zoomed in on a large
    // system most of it does.
    const QRectF view(0, 0, viewport.width, viewport.height);
    const auto shows = [&](const QLineF& line, double reach) {
        return QRectF(line.p1(), line.p2())
            .normalized()
            .adjusted(-reach, -reach, reach, reach)
            .intersects(view);
    };
    painter.setPen(QPen(LegColor, 1.2, Qt::DashLine));
    for (const auto& orientation : sketch.orientationLines) {
        painter.drawLine(onScreen(viewport, orientation));
    }
    // Legs that join and share a pen are one polyline: a long traverse is a
    // few paths, not one per leg.
    QPolygonF run;
    QPen runPen;
    const auto drawRun = [&] {
        if (run.size() > 1) {
            painter.setPen(runPen);
            painter.drawPolyline(run);
        }
        run.clear();
    };
    // The marked legs (a likely wrong line, a system's selected chain) are
    // drawn last, over the symbols that would hide them in a dense view.
    std::vector<QLineF> markedLegs;
    // Each leg on screen once; none where it does not show, which breaks a run.
    std::vector<std::optional<QLineF>> screenLegs;
    screenLegs.reserve(sketch.legs.size());
    std::size_t shownLegs = 0;
    for (const auto& leg : sketch.legs) {
        const QLineF line = onScreen(viewport, leg.line);
        screenLegs.push_back(shows(line, 5) ? std::optional(line) : std::nullopt);
        shownLegs += screenLegs.back() ? 1 : 0;
    }
    // Thousands of legs at once are thin and unsmoothed, as the dots are.
    const bool denseLegs = shownLegs > DenseSymbols;
    painter.setRenderHint(QPainter::Antialiasing, !denseLegs);
    for (std::size_t i = 0; i < sketch.legs.size(); ++i) {
        const auto& leg = sketch.legs[i];
        if (!screenLegs[i]) {
            drawRun();
            continue;
        }
        const QLineF line = *screenLegs[i];
        if (leg.suspect) {
            drawRun();
            painter.setPen(QPen(SuspectColor, 9, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(line);
        }
        if (leg.marked) {
            drawRun();
            markedLegs.push_back(line);
            continue;
        }
        const QPen pen(LegColor, denseLegs ? 1 : 1.8);
        if (!run.isEmpty() && (pen != runPen || run.back() != line.p1())) {
            drawRun();
        }
        if (run.isEmpty()) {
            run << line.p1();
            runPen = pen;
        }
        run << line.p2();
    }
    drawRun();
    painter.setRenderHint(QPainter::Antialiasing);
    // Smaller than a pixel an ellipse cannot be seen at this scale. Where
    // hundreds show at once (a large system), their outlines alone tell them
    // apart: the tint of so many overlapping areas would cost seconds a paint.
    std::vector<const SketchEllipse*> shownEllipses;
    for (const auto& ellipse : sketch.ellipses) {
        const QPointF centre = at(viewport.toScreen(ellipse.centre));
        if (ellipse.a * viewport.zoom >= MinVisibleEllipse &&
            shows({centre, centre}, ellipse.a * viewport.zoom + 2)) {
            shownEllipses.push_back(&ellipse);
        }
    }
    const bool dense = shownEllipses.size() > DenseEllipses;
    painter.setPen(QPen(EllipseColor, dense ? 1 : 1.5));
    painter.setBrush(dense ? QBrush(Qt::NoBrush) : QBrush(QColor(0, 150, 60, 40)));
    painter.setRenderHint(QPainter::Antialiasing, !dense);
    for (const SketchEllipse* ellipse : shownEllipses) {
        painter.drawPath(errorEllipsePath(*ellipse, viewport));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    std::vector<std::pair<const SketchPoint*, QPointF>> shownPoints;
    for (const auto& point : sketch.points) {
        const QPointF centre = at(viewport.toScreen(point.at));
        if (!point.absent && shows({centre, centre}, SketchSymbolSize * 3 + 3)) {
            shownPoints.emplace_back(&point, centre);
        }
    }
    // Thousands of symbols at once: the plain stations are dots, drawn in
    // one call without smoothing, which at that density no eye misses and
    // which spares most of a paint; every other symbol is drawn in full.
    const bool denseSymbols = shownPoints.size() > DenseSymbols;
    if (denseSymbols) {
        QPolygonF dots;
        for (const auto& [point, centre] : shownPoints) {
            if (isPlainStation(*point)) {
                dots << centre;
            }
        }
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(StationColor, SketchSymbolSize * 1.2, Qt::SolidLine, Qt::SquareCap));
        painter.drawPoints(dots);
        painter.setRenderHint(QPainter::Antialiasing);
    }
    for (const auto& [point, centre] : shownPoints) {
        if (!denseSymbols || !isPlainStation(*point)) {
            drawSymbol(painter, *point, centre);
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(MarkColor, 4));
    for (const QLineF& line : markedLegs) {
        painter.drawLine(line);
    }
    for (const PlacedLabel& label : placeLabels(sketch, viewport, painter.font())) {
        const SketchPoint& point = sketch.points[label.point];
        painter.setPen(point.marked ? MarkColor : Qt::black);
        painter.drawText(labelBaseline(at(viewport.toScreen(point.at))),
                         QString::fromStdString(point.name));
    }

    // A system has no misclosure vector of its own.
    const QLineF misclosure = onScreen(viewport, sketch.misclosure.line);
    if (misclosure.length() > 0) {
        painter.setPen(QPen(MisclosureColor, 2));
        drawArrow(painter, misclosure, 9);
    }
    painter.restore();
}

void paintSketchOverlays(QPainter& painter, const TraverseSketch& sketch,
                         const SketchViewport& viewport,
                         const std::vector<std::string>& titleBlock) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(sketchFont(painter.font()));
    const PlacedLegend legend = placeLegend(sketch, viewport, painter.font(), !titleBlock.empty());
    SketchOverlay overlay = overlayFor(sketch, viewport, legend.lines.size());
    overlay.legendStart = {legend.firstBaseline.x(), legend.firstBaseline.y()};
    drawOverlay(painter, overlay, legend.lines);
    painter.setPen(Qt::black);
    // The title block wraps short of the north arrow, which it would hide.
    constexpr double NorthArrowRoom = 40;
    const std::vector<std::string> title =
        wrappedLines(titleBlock, painter.font(),
                     viewport.width - 2 * (OverlayMargin + BoxPadding) - NorthArrowRoom);
    drawTextBlock(painter, QPointF(24, 24 + QFontMetricsF(painter.font()).ascent()), title);
    painter.restore();
}

}  // namespace pelgor

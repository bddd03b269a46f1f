#pragma once

#include <QPointF>
#include <QRectF>
#include <string>
#include <vector>

#include "traverse_tools/sketch_model.hpp"

class QFont;
class QPainter;

namespace pelgor {

// Symbols, lines and texts in screen units, whatever the zoom.
inline constexpr double SketchSymbolSize = 7;  // half a triangle's side; a circle's radius
inline constexpr int SketchTextPixels = 13;

// The labels shown in a viewport: a label that would overlap one placed
// before it is left out, so crowded stations get their names as the user
// zooms in. A system's nodal points come first and are always labelled,
// then marked points (and the adjustment's marks), then the control points,
// then the stations in order.
struct PlacedLabel {
    std::size_t point = 0;  // index into the sketch's points
    QRectF box;             // in screen units
};
std::vector<PlacedLabel> placeLabels(const TraverseSketch& sketch, const SketchViewport& viewport,
                                     const QFont& font);

// The legend as a viewport shows it: its lines wrapped to the view's width,
// in the lower left corner, or in the corner of the view where it covers
// the fewest points (the lower right one, or the upper left one where no
// title block stands).
struct PlacedLegend {
    std::vector<std::string> lines;
    QPointF firstBaseline;
    QRectF box;  // its light box; empty without lines
};
PlacedLegend placeLegend(const TraverseSketch& sketch, const SketchViewport& viewport,
                         const QFont& font, bool titleBlock);

// Draws the sketch as the viewport shows it, with the overlays in the
// view's corners and, when given, the title block's lines in the upper
// left corner. The same drawing goes to the window, to PNG and to SVG.
void paintSketch(QPainter& painter, const TraverseSketch& sketch, const SketchViewport& viewport,
                 const std::vector<std::string>& titleBlock = {});

// The two layers of paintSketch: the drawing (white ground, legs, ellipses,
// symbols, labels, the misclosure vector), which moves with zoom and pan,
// and the overlays fixed in the view's corners (legend, north arrow, scale
// bar, title block). A view may show a picture of the drawing moved and
// scaled while it is being zoomed or panned, with the overlays painted anew.
void paintSketchDrawing(QPainter& painter, const TraverseSketch& sketch,
                        const SketchViewport& viewport);
void paintSketchOverlays(QPainter& painter, const TraverseSketch& sketch,
                         const SketchViewport& viewport,
                         const std::vector<std::string>& titleBlock = {});

// Lines broken between words so that none is wider than `width` in `font`
// (a single word wider than that stays whole); a broken line's continuation
// is indented two blanks more than the line.
std::vector<std::string> wrappedLines(const std::vector<std::string>& lines, const QFont& font,
                                      double width);

// The font of the sketch's texts.
QFont sketchFont(const QFont& base);

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

// A place on the sketch's page: x to the right, y downwards, in page units
// (pixels when shown). North is up: a larger northing X is drawn higher and a
// larger easting Y further right.
struct PagePoint {
    double x = 0;
    double y = 0;
};

struct PageLine {
    PagePoint from;
    PagePoint to;
};

struct SketchPoint {
    std::string name;
    PagePoint at;
    bool control = false;   // a control point (triangle), else a station (circle)
    bool nodal = false;     // a nodal point of a system (a square), always labelled
    bool marked = false;    // the likely wrong angle is measured here
    bool suspect = false;   // the adjustment's blunder group holds the angle measured here
    bool weakest = false;   // the station the adjustment finds weakest (largest M)
    bool selected = false;  // chosen in the adjustment's table
    bool absent = false;    // an orientation point the traverse's kind lacks: not drawn
    bool openEnd = false;   // the new end point of an open traverse
};

struct SketchLeg {
    PageLine line;
    bool marked = false;   // one of the likely wrong lines
    bool suspect = false;  // in the adjustment's blunder group
    int chain = -1;        // the sheet of a system the leg belongs to
};

// A station's standard error ellipse, magnified by the sketch's ellipse
// factor, in page units: it scales with the drawing when zoomed.
struct SketchEllipse {
    PagePoint centre;
    double a = 0;          // semi-major axis
    double b = 0;          // semi-minor axis
    double direction = 0;  // of a, degrees clockwise from north (page up)
};

// A length drawn with the label that says how long it is on the ground.
struct ScaleBar {
    PageLine line;
    double metres = 0;  // a round length: 1, 2 or 5 times a power of ten
    std::string label;
};

// The linear misclosure of the corrected angles (fx, fy of stage 2), from the
// catalogue end point towards the end point the walk reached, drawn `factor`
// times its length.
struct MisclosureArrow {
    PageLine line;
    double factor = 1;  // a round number
    std::string label;
};

// The drawing on its page. Symbols, line widths and texts are not part of
// it: they keep their size on screen whatever the zoom.
struct TraverseSketch {
    double width = 0;
    double height = 0;
    double scale = 0;  // page units per metre on the ground
    // 1 : scaleDenominator on paper when the sketch was laid out at a round
    // map scale; 0 when it was only fitted to its page.
    double scaleDenominator = 0;
    // The start orientation point, the start point, the stations, the end
    // point and the end orientation point, in this order.
    std::vector<SketchPoint> points;
    std::vector<SketchLeg> legs;             // from the start point to the end point
    std::vector<PageLine> orientationLines;  // drawn dashed
    MisclosureArrow misclosure;
    std::vector<SketchEllipse> ellipses;  // the stations', when adjusted
    double ellipseFactor = 0;             // a round number; 0 with no adjustment
    // The finding, the misclosure vector's factor and, when adjusted, the
    // ellipses' factor and the adjustment's findings.
    std::vector<std::string> legend;
};

// Where the page is shown: a page point p appears at offset + p · zoom, in
// a view of width by height screen units.
struct SketchViewport {
    double zoom = 1;
    PagePoint offset;
    double width = 0;
    double height = 0;

    PagePoint toScreen(const PagePoint& page) const;
};

// The whole page at its own size, as the pictures are saved.
SketchViewport pageViewport(const TraverseSketch& sketch);

// What stays in the view's corners whatever the zoom and pan, in screen units.
struct SketchOverlay {
    PageLine northArrow;    // upper right, from its tail to its head
    ScaleBar scaleBar;      // lower left, above the legend; true at the current zoom
    PagePoint legendStart;  // baseline of the legend's first line
};

// Legend lines are this many screen units apart.
inline constexpr double LegendLineStep = 19.5;

// The legend's lines are counted as drawn: `legendLines` when it wraps,
// otherwise one a line of the sketch's legend.
SketchOverlay overlayFor(const TraverseSketch& sketch, const SketchViewport& viewport,
                         std::optional<std::size_t> legendLines = std::nullopt);

// Overlays keep this far from the view's edges, in screen units.
inline constexpr double OverlayMargin = 24;

// The leg drawn nearest to a place on screen, within `reach` screen units;
// none when no leg comes that close.
std::optional<std::size_t> legNear(const TraverseSketch& sketch, const SketchViewport& viewport,
                                   const PagePoint& onScreen, double reach);

// The largest of 1, 2, 5 times a power of ten not above `value` (positive).
double roundDown125(double value);

// The largest round map scale at which a drawing needing at least 1 :
// `fittingDenominator` fits: the denominator of 1:500, 1:1000, 1:2000,
// 1:5000, 1:10000 … (1, 2 or 5 times a power of ten, never below 500), the
// smallest not below `fittingDenominator`.
double roundScaleDenominator(double fittingDenominator);

// "1:5000".
std::string scaleText(double denominator);

// A magnification in words: "200 раз", "2 раза", "0.5 раза".
std::string timesText(double factor);

// The ground a drawing covers, metres.
struct GroundExtent {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;
    void include(double x, double y);
};

// Ground to page: metres east of the extent's western edge and south of its
// northern edge, times the scale, from the drawing area's corner.
struct PageProjection {
    double minY = 0;
    double maxX = 0;
    double scale = 1;  // page units per metre
    double left = 0;
    double top = 0;
    PagePoint operator()(double x, double y) const;
};

// The extent fitted into a page of `width` by `height` units with a margin
// and room for the legend below, the same scale across and down, centred.
// Given how many page units make a millimetre on paper, the scale is brought
// down to the largest round map scale that fits and its denominator stored.
// `titleRoom` units at the top of the page are kept free for a title block.
PageProjection fitToPage(const GroundExtent& extent, double width, double height,
                         std::optional<double> unitsPerMillimetre = std::nullopt,
                         double* scaleDenominator = nullptr, double titleRoom = 0);

// The traverse fitted into a page of `width` by `height` units with a margin,
// the same scale across and down, with the finding marked and in the legend.
// Given how many page units make a millimetre on paper, the scale is brought
// down to the largest round map scale that fits. `titleRoom` units at the
// top are kept free for a title block.
TraverseSketch buildSketch(const ComputedTraverse& computed, const BlunderFinding& finding,
                           double width, double height,
                           std::optional<double> unitsPerMillimetre = std::nullopt,
                           double titleRoom = 0);

}  // namespace pelgor

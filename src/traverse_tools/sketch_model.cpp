#include "traverse_tools/sketch_model.hpp"

#include <algorithm>
#include <cmath>

#include "core/number_format.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse_tools/finding_text.hpp"

namespace pelgor {

namespace {

constexpr double ScaleBarShare = 0.25;  // the bar is at most this share of the view's width
constexpr double NorthArrowLength = 50;
constexpr double MisclosureShare = 0.12;  // the magnified vector is at most this share

// A round length with no more decimals than it needs: 200, 0.5, 0.02.
std::string formatNumber(double value) {
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(value) + 1e-9)));
    return formatFixed(value, decimals);
}

}  // namespace

double roundDown125(double value) {
    const double power = std::pow(10, std::floor(std::log10(value)));
    for (const double step : {5.0, 2.0, 1.0}) {
        if (step * power <= value * (1 + 1e-12)) {
            return step * power;
        }
    }
    return power;
}

double roundScaleDenominator(double fittingDenominator) {
    constexpr double Smallest = 500;
    if (!(fittingDenominator > Smallest)) {
        return Smallest;
    }
    const double below = roundDown125(fittingDenominator);
    if (below >= fittingDenominator * (1 - 1e-12)) {
        return below;
    }
    // The step after 1, 2 or 5 times a power of ten: 2, 5 or 10 times it.
    const double power = std::pow(10, std::floor(std::log10(below) + 1e-12));
    const double step = below / power;
    return (step < 1.5 ? 2 : step < 3.5 ? 5 : 10) * power;
}

void GroundExtent::include(double x, double y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

PagePoint PageProjection::operator()(double x, double y) const {
    return {left + (y - minY) * scale, top + (maxX - x) * scale};
}

PageProjection fitToPage(const GroundExtent& extent, double width, double height,
                         std::optional<double> unitsPerMillimetre, double* scaleDenominator,
                         double titleRoom) {
    constexpr double MarginShare = 0.08;  // of the smaller page side, on every side
    constexpr double LegendShare = 0.22;  // of the page height, kept free below for the legend
    const double margin = MarginShare * std::min(width, height);
    const double top = std::max(margin, titleRoom);
    const double drawWidth = width - 2 * margin;
    const double drawHeight = height * (1 - LegendShare) - margin - top;
    const double spanY = std::max(extent.maxY - extent.minY, 1e-6);
    const double spanX = std::max(extent.maxX - extent.minX, 1e-6);
    PageProjection project;
    project.minY = extent.minY;
    project.maxX = extent.maxX;
    project.scale = std::min(drawWidth / spanY, drawHeight / spanX);
    if (unitsPerMillimetre) {
        // Page units per metre at 1 : N are 1000 · unitsPerMillimetre / N.
        const double perMetreAtOne = 1000 * *unitsPerMillimetre;
        const double denominator = roundScaleDenominator(perMetreAtOne / project.scale);
        project.scale = perMetreAtOne / denominator;
        if (scaleDenominator != nullptr) {
            *scaleDenominator = denominator;
        }
    }
    // Centred in the drawing area.
    project.left = margin + (drawWidth - spanY * project.scale) / 2;
    project.top = top + (drawHeight - spanX * project.scale) / 2;
    return project;
}

std::string scaleText(double denominator) {
    return "1:" + formatFixed(denominator, 0);
}

TraverseSketch buildSketch(const ComputedTraverse& computed, const BlunderFinding& finding,
                           double width, double height, std::optional<double> unitsPerMillimetre,
                           double titleRoom) {
    TraverseSketch sketch;
    sketch.width = width;
    sketch.height = height;

    const TraversePoints points = traversePoints(computed);
    const TraverseKind& kind = points.kind;
    std::vector<const ControlPoint*> ground{&points.startOrientation, &points.start};
    for (const auto& station : points.stations) {
        ground.push_back(&station);
    }
    ground.push_back(&points.end);
    ground.push_back(&points.endOrientation);
    const std::size_t last = ground.size() - 1;
    // The orientation points a kind lacks keep their places in the list
    // (station s stays sketch point s + 2) but take no part in the drawing.
    const auto absent = [&](std::size_t i) {
        return (i == 0 && !kind.startOriented()) || (i == last && !kind.endOriented());
    };

    GroundExtent extent{points.start.x, points.start.x, points.start.y, points.start.y};
    for (std::size_t i = 0; i < ground.size(); ++i) {
        if (!absent(i)) {
            extent.include(ground[i]->x, ground[i]->y);
        }
    }
    const PageProjection project =
        fitToPage(extent, width, height, unitsPerMillimetre, &sketch.scaleDenominator, titleRoom);
    sketch.scale = project.scale;

    for (std::size_t i = 0; i < ground.size(); ++i) {
        SketchPoint point;
        point.name = ground[i]->name;
        point.at = project(ground[i]->x, ground[i]->y);
        point.absent = absent(i);
        point.openEnd = i == last - 1 && !kind.endKnown();
        point.control = (i <= 1 || i >= last - 1) && !point.openEnd;
        // Traverse point j (0 the start point) is sketch point j + 1.
        point.marked = finding.angle && finding.angle->point + 1 == i;
        sketch.points.push_back(point);
    }
    for (std::size_t i = 1; i + 1 < last; ++i) {
        SketchLeg leg{{sketch.points[i].at, sketch.points[i + 1].at}, false};
        if (finding.line) {
            const auto& legs = finding.line->legs;
            leg.marked = std::find(legs.begin(), legs.end(), i - 1) != legs.end();
        }
        sketch.legs.push_back(leg);
    }
    if (kind.startOriented()) {
        sketch.orientationLines.push_back({sketch.points[0].at, sketch.points[1].at});
    }
    if (kind.endOriented()) {
        sketch.orientationLines.push_back({sketch.points[last - 1].at, sketch.points[last].at});
    }

    // The linear misclosure of the corrected walk, magnified to be seen.
    const double closing = finding.linear.closing.distance;
    sketch.misclosure.factor =
        closing > 0
            ? std::max(1.0, roundDown125(MisclosureShare * width / (closing * project.scale)))
            : 1.0;
    const double f = sketch.misclosure.factor;
    const PagePoint from = project(points.end.x, points.end.y);
    const PagePoint to =
        project(points.end.x + finding.linear.fx * f, points.end.y + finding.linear.fy * f);
    sketch.misclosure.line = {from, to};
    sketch.misclosure.label = "Вектор линейной невязки увеличен в " + timesText(f);

    sketch.legend = findingLines(finding);
    if (const auto described =
            kindDescription(kind.startOriented(), kind.endOriented(), kind.openEnd, kind.closed());
        !described.empty()) {
        sketch.legend.insert(sketch.legend.begin(), std::string(described));
    }
    if (kind.endKnown()) {
        sketch.legend.push_back(sketch.misclosure.label);
    } else {
        sketch.misclosure.line.to = sketch.misclosure.line.from;  // no misclosure to show
    }
    return sketch;
}

std::string timesText(double factor) {
    // "раза" after 2, 3, 4, 22 ... and after a fraction, else "раз".
    const auto n = static_cast<long long>(factor);
    const bool fraction = factor != static_cast<double>(n);
    const bool few = n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14);
    return formatNumber(factor) + (few || fraction ? " раза" : " раз");
}

PagePoint SketchViewport::toScreen(const PagePoint& page) const {
    return {offset.x + page.x * zoom, offset.y + page.y * zoom};
}

std::optional<std::size_t> legNear(const TraverseSketch& sketch, const SketchViewport& viewport,
                                   const PagePoint& onScreen, double reach) {
    std::optional<std::size_t> nearest;
    double best = reach;
    for (std::size_t i = 0; i < sketch.legs.size(); ++i) {
        const PagePoint a = viewport.toScreen(sketch.legs[i].line.from);
        const PagePoint b = viewport.toScreen(sketch.legs[i].line.to);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double squared = dx * dx + dy * dy;
        // The nearest point of the segment: its foot, or an end.
        const double t =
            squared > 0 ? std::clamp(((onScreen.x - a.x) * dx + (onScreen.y - a.y) * dy) / squared,
                                     0.0, 1.0)
                        : 0.0;
        const double distance =
            std::hypot(onScreen.x - (a.x + t * dx), onScreen.y - (a.y + t * dy));
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

SketchViewport pageViewport(const TraverseSketch& sketch) {
    return {1, {0, 0}, sketch.width, sketch.height};
}

SketchOverlay overlayFor(const TraverseSketch& sketch, const SketchViewport& viewport,
                         std::optional<std::size_t> legendLines) {
    SketchOverlay overlay;
    const double right = viewport.width - OverlayMargin - 6;
    overlay.northArrow = {{right, OverlayMargin + NorthArrowLength}, {right, OverlayMargin}};

    const double legendHeight =
        LegendLineStep * static_cast<double>(legendLines.value_or(sketch.legend.size()));
    overlay.legendStart = {OverlayMargin,
                           viewport.height - OverlayMargin - legendHeight + LegendLineStep};
    // Screen units per metre at this zoom.
    const double perMetre = sketch.scale * viewport.zoom;
    ScaleBar& bar = overlay.scaleBar;
    bar.metres = roundDown125(ScaleBarShare * viewport.width / perMetre);
    const PagePoint barStart{OverlayMargin, overlay.legendStart.y - LegendLineStep - 12};
    bar.line = {barStart, {barStart.x + bar.metres * perMetre, barStart.y}};
    bar.label = formatNumber(bar.metres) + " м";
    return overlay;
}

}  // namespace pelgor

#include "traverse_tools/sketch_adjustment.hpp"

#include <algorithm>

#include "core/number_format.hpp"
#include "traverse_tools/finding_text.hpp"

namespace pelgor {

double ellipseFactor(const LeastSquaresAdjustment& adjustment, double scale, double visibleLength) {
    return ellipseFactor(adjustment.stations, scale, visibleLength);
}

double ellipseFactor(const std::vector<AdjustedStation>& stations, double scale,
                     double visibleLength) {
    double largest = 0;
    for (const AdjustedStation& station : stations) {
        largest = std::max(largest, station.a);
    }
    if (largest <= 0 || scale <= 0) {
        return 1;
    }
    return roundDown125(visibleLength / (largest * scale));
}

double groundEllipseFactor(const LeastSquaresAdjustment& adjustment, const TraversePoints& points) {
    std::vector<const ControlPoint*> all = points.controlPoints();
    for (const ControlPoint* point : points.newPoints()) {
        all.push_back(point);
    }
    double minX = all.front()->x, maxX = minX, minY = all.front()->y, maxY = minY;
    for (const ControlPoint* p : all) {
        minX = std::min(minX, p->x);
        maxX = std::max(maxX, p->x);
        minY = std::min(minY, p->y);
        maxY = std::max(maxY, p->y);
    }
    return ellipseFactor(adjustment, 1, EllipseVisibleShare * std::max(maxX - minX, maxY - minY));
}

std::string ellipseFactorText(double factor) {
    return "Эллипсы ошибок увеличены в " + timesText(factor);
}

std::vector<std::string> rigorousFindingLines(const LeastSquaresAdjustment& adjustment,
                                              GroupLines group) {
    std::vector<std::string> lines;
    if (adjustment.weakest) {
        const AdjustedStation& weakest = adjustment.stations[*adjustment.weakest];
        lines.push_back("МНК: слабый пункт " + weakest.name + ", M = " + formatFixed(weakest.m, 4) +
                        " м");
    }
    const BlunderGroup& blunder = adjustment.blunder;
    if (blunder.group.empty()) {
        return lines;
    }
    const std::string largest = "|w| = " + formatFixed(blunder.largest, 2);
    const std::string threshold = formatFixed(BlunderThreshold, 2);
    const std::string groupColon = group == GroupLines::Always ? ":" : "";
    if (blunder.suspected) {
        lines.push_back("МНК: вероятная грубая ошибка (" + largest + " больше " + threshold + "):");
    } else if (adjustment.verdict == M0Verdict::Above) {
        // No |w| stands out, yet the misclosures are too large for the
        // weights: that is no clean bill.
        lines.push_back("МНК: m0 = " + formatFixed(adjustment.m0, 3) + " больше допустимой " +
                        formatFixed(m0Bounds(adjustment.degreesOfFreedom).upper, 3) +
                        ": измерения хуже принятых СКО");
        lines.push_back("или грубая ошибка, которую ход не локализует (наибольшая " + largest +
                        " не больше " + threshold + ")" + groupColon);
    } else {
        lines.push_back("МНК: грубых ошибок не обнаружено (наибольшая " + largest + " не больше " +
                        threshold + ")" + groupColon);
    }
    if (!blunder.suspected && group == GroupLines::WhenSuspected) {
        return lines;
    }
    // The legend has room for a few; the rest are counted.
    const std::size_t shown = group == GroupLines::Always
                                  ? blunder.group.size()
                                  : std::min(blunder.group.size(), LegendGroupLines);
    for (std::size_t i = 0; i < shown; ++i) {
        const ObservationRef& observation = blunder.group[i];
        const AdjustedObservation& o =
            observation.kind == ObservationRef::Angle
                ? static_cast<const AdjustedObservation&>(adjustment.angles[observation.index])
                : adjustment.legs[observation.index];
        lines.push_back("  " + observationName(adjustment, observation) +
                        ", w = " + formatFixed(o.w, 2));
    }
    if (shown < blunder.group.size()) {
        lines.push_back("  и еще " + std::to_string(blunder.group.size() - shown) +
                        " с близкой |w| (см. Pelgor_mnk.txt)");
    }
    return lines;
}

void addAdjustmentToSketch(TraverseSketch& sketch, const LeastSquaresAdjustment& adjustment) {
    const double factor =
        ellipseFactor(adjustment, sketch.scale, EllipseVisibleShare * sketch.width);
    sketch.ellipseFactor = factor;
    const double perMetre = factor * sketch.scale;
    // Station i is sketch point i + 2 (after the start orientation and start points).
    for (std::size_t i = 0; i < adjustment.stations.size() && i + 2 < sketch.points.size(); ++i) {
        const AdjustedStation& station = adjustment.stations[i];
        sketch.ellipses.push_back(
            {sketch.points[i + 2].at, station.a * perMetre, station.b * perMetre, station.alpha});
    }
    if (adjustment.weakest && *adjustment.weakest + 2 < sketch.points.size()) {
        sketch.points[*adjustment.weakest + 2].weakest = true;
    }
    if (adjustment.blunder.suspected) {
        for (const ObservationRef& observation : adjustment.blunder.group) {
            // An angle measured at traverse point j is at sketch point j + 1.
            const std::size_t point = observation.kind == ObservationRef::Angle
                                          ? adjustment.angles[observation.index].point + 1
                                          : 0;
            if (observation.kind == ObservationRef::Angle && point < sketch.points.size()) {
                sketch.points[point].suspect = true;
            } else if (observation.kind == ObservationRef::Leg &&
                       observation.index < sketch.legs.size()) {
                sketch.legs[observation.index].suspect = true;
            }
        }
    }
    if (!sketch.ellipses.empty()) {
        sketch.legend.push_back(ellipseFactorText(factor));
    }
    const auto findings = rigorousFindingLines(adjustment, GroupLines::WhenSuspected);
    sketch.legend.insert(sketch.legend.end(), findings.begin(), findings.end());
}

void hideEllipses(TraverseSketch& sketch) {
    if (sketch.ellipses.empty()) {
        return;
    }
    std::erase(sketch.legend, ellipseFactorText(sketch.ellipseFactor));
    sketch.ellipses.clear();
    sketch.ellipseFactor = 0;
}

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "traverse/least_squares.hpp"
#include "traverse_tools/sketch_model.hpp"
#include "traverse_tools/traverse_points.hpp"

namespace pelgor {

// The factor the error ellipses are magnified by: a round number (1, 2 or 5
// times a power of ten) that makes the largest semi-axis `visibleLength`
// units long at most, `scale` units to the metre. 1 when there is no ellipse.
double ellipseFactor(const LeastSquaresAdjustment& adjustment, double scale, double visibleLength);
double ellipseFactor(const std::vector<AdjustedStation>& stations, double scale,
                     double visibleLength);

// The largest ellipse's semi-axis is at most this share of the drawing's
// width (on the sketch's page) or of the traverse's extent (in CAD).
inline constexpr double EllipseVisibleShare = 0.04;

// The factor for a drawing in ground units: the largest ellipse at most
// EllipseVisibleShare of the larger side of the traverse's extent.
double groundEllipseFactor(const LeastSquaresAdjustment& adjustment, const TraversePoints& points);

// "Эллипсы ошибок увеличены в 200 раз".
std::string ellipseFactorText(double factor);

// The adjustment's findings as the legend and diagnose state them: the
// weakest station, whether |w| points at a blunder, and the observations
// with the largest |w| with their w (in the legend only when it does, and
// no more than LegendGroupLines of them: the drawing has no room for more).
enum class GroupLines { Always, WhenSuspected };
inline constexpr std::size_t LegendGroupLines = 3;
std::vector<std::string> rigorousFindingLines(const LeastSquaresAdjustment& adjustment,
                                              GroupLines group = GroupLines::Always);

// Adds the adjustment of the sketch's traverse to it: every station's error
// ellipse, magnified by a round factor that keeps the largest one clearly
// visible, the weakest station and (when |w| points at a blunder) the
// blunder group marked, and the legend lines that state both and the factor.
void addAdjustmentToSketch(TraverseSketch& sketch, const LeastSquaresAdjustment& adjustment);

}  // namespace pelgor

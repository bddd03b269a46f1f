#pragma once

#include <optional>
#include <vector>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// An angle of the sheet in tenths of a second, as printed: the side the
// sheet holds (a right angle is 360° less the left one).
struct PrintedAngle {
    double measured = 0;
    double corrected = 0;  // the difference of its two printed directions
};

// A leg of the sheet: its direction in tenths of a second, the rest in
// millimetres, as printed.
struct PrintedLeg {
    double direction = 0;  // in [0, 360°)
    double distance = 0;
    double dx = 0;  // the computed increments, each rounded on its own
    double dy = 0;
    double correctedDx = 0;  // the difference of the two printed coordinates it joins
    double correctedDy = 0;
};

// The figures of the computation sheet in whole units of their printed
// digits (tenths of a second, millimetres). The measured figures and the
// coordinates of the result file are rounded once; every other figure is a
// sum or a difference of printed ones, so the sheet adds up as an office
// checks it: the corrections sum exactly to −fβ, −fx and −fy.
struct SheetFigures {
    std::optional<double> startDirection;             // from the start orientation point
    std::optional<double> closingDirection;           // the given one, at an oriented end
    std::vector<std::optional<PrintedAngle>> angles;  // traverse point 0 … k + 1
    std::vector<PrintedLeg> legs;
    std::vector<PlanePoint> points;  // traverse point 0 … k + 1

    double measuredSum = 0;   // of the angles (a closed traverse's: of its polygon)
    double correctedSum = 0;  // Σβ theoretical: what the printed directions allow
    double length = 0;
    double sumDx = 0;  // of the computed increments
    double sumDy = 0;
    double correctedSumDx = 0;  // the end point minus the start point
    double correctedSumDy = 0;

    double angularMisclosure() const { return measuredSum - correctedSum; }
    double fx() const { return sumDx - correctedSumDx; }
    double fy() const { return sumDy - correctedSumDy; }
};

SheetFigures sheetFigures(const ComputedTraverse& computed);

}  // namespace pelgor

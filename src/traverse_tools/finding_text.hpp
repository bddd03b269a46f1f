#pragma once

#include <string>
#include <vector>

#include "traverse/geometry.hpp"
#include "traverse/least_squares.hpp"
#include "traverse_tools/blunder_location.hpp"

namespace pelgor {

// How the parts of an angle are marked: ASCII for plain text, the
// typographic degree, prime and double prime for printed pages.
enum class AngleMarks { Ascii, Typographic };

// The parts of an angle (all of one sign) with the listing's digits, the
// minutes and the seconds on two digits and the sign once in front:
// 123°05'06.7" or, typographic, -0°00′24.2″.
std::string angleText(const DegMinSec& split, AngleMarks marks);

// An angle as signed degrees, minutes and seconds with one decimal, the
// digits the listing prints: +1°00'00.0".
std::string signedAngleText(double decimalDegrees);

// The finding as lines of text, the same in the sketch's legend and in
// pelgor-cli diagnose: both misclosures against their tolerances, then the
// likely blunder or that none is to be looked for.
std::vector<std::string> findingLines(const BlunderFinding& finding);

// An observation of the adjustment in words: "угол в точке T5", "линия T3 – T4".
std::string observationName(const LeastSquaresAdjustment& adjustment, ObservationRef observation);

}  // namespace pelgor

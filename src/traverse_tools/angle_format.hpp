#pragma once

#include <string>

#include "traverse/geometry.hpp"

namespace pelgor {

// How the parts of an angle are marked: ASCII for plain text, the
// typographic degree, prime and double prime for printed pages.
enum class AngleMarks { Ascii, Typographic };

// Whether an angle prints its parts as SplitDegrees leaves them, so that
// seconds may read 60.0 (the computation listing's digits), or rounded to
// 0.1″ first with the carries made: 306°54′00.0″, never 306°53′60.0″.
enum class SecondsCarry { AsSplit, IntoMinutes };

// The parts of an angle given in whole tenths of a second, all of its sign.
DegMinSec partsOfTenths(double tenths);

// The parts of an angle as it prints with the given carry.
DegMinSec printedParts(double decimalDegrees, SecondsCarry carry);

// The parts of an angle (all of one sign) with the listing's digits, the
// minutes and the seconds on two digits and the sign once in front:
// 123°05'06.7" or, typographic, -0°00′24.2″.
std::string angleText(const DegMinSec& split, AngleMarks marks);
std::string angleText(double decimalDegrees, AngleMarks marks, SecondsCarry carry);

// An angle as signed degrees, minutes and seconds with one decimal, the
// digits the listing prints: +1°00'00.0".
std::string signedAngleText(double decimalDegrees);

}  // namespace pelgor

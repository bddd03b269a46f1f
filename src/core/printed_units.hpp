#pragma once

namespace pelgor {

// The digits formatFixed prints, read as a whole number of the last decimal's
// units: 1.2345 with three decimals gives 1235 (millimetres). Sums and
// differences of such numbers are exact up to 2^53 units, so figures derived
// from printed ones add up as a reader adds them.
double printedUnits(double value, int decimals);

}  // namespace pelgor

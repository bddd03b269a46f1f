#pragma once

#include "traverse/traverse.hpp"

namespace pelgor {

// The angle sums of a closed traverse's polygon as the sheet gives its
// angles (right angles where it holds them), in tenths of a second: the
// sheet keeps every angle to 0.1″, so the sums are exact.
struct PolygonSums {
    int angleCount = 0;         // N = k + 1: every station and the start point
    long long measured = 0;     // Σβ изм.
    long long theoretical = 0;  // 180°(N − 2) for interior angles, 180°(N + 2) for exterior
    bool interior = true;       // which of the two the measured sum is nearer
    long long misclosure() const { return measured - theoretical; }  // fβ
};

PolygonSums polygonSums(const Traverse& traverse);

// Tenths of a second in a degree.
inline constexpr long long TenthsPerDegree = 36000;

}  // namespace pelgor

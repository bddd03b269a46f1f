#pragma once

namespace pelgor {

// The bounds m0 passes within in its two-sided χ² test at 95 %:
// sqrt(χ²(0.025; f) / f) … sqrt(χ²(0.975; f) / f) for f ≥ 1 degrees of freedom.
struct M0Bounds {
    double lower = 0;
    double upper = 0;
};

M0Bounds m0Bounds(int degreesOfFreedom);

enum class M0Test {
    Pass,   // the misclosures are as large as the weights predict
    Above,  // the measurements are worse than the weights say
    Below,  // the weights are pessimistic
    None,   // no redundancy: nothing checks the measurements
};

M0Test m0Test(double m0, int degreesOfFreedom);

}  // namespace pelgor

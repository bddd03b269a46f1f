#include "traverse/m0_test.hpp"

#include <boost/math/distributions/chi_squared.hpp>
#include <cmath>

namespace pelgor {

M0Bounds m0Bounds(int degreesOfFreedom) {
    const boost::math::chi_squared distribution(degreesOfFreedom);
    const double f = degreesOfFreedom;
    return {std::sqrt(boost::math::quantile(distribution, 0.025) / f),
            std::sqrt(boost::math::quantile(distribution, 0.975) / f)};
}

M0Test m0Test(double m0, int degreesOfFreedom) {
    if (degreesOfFreedom < 1) {
        return M0Test::None;
    }
    const M0Bounds bounds = m0Bounds(degreesOfFreedom);
    if (m0 > bounds.upper) {
        return M0Test::Above;
    }
    return m0 < bounds.lower ? M0Test::Below : M0Test::Pass;
}

}  // namespace pelgor

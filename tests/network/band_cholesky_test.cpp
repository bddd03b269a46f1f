#include "network/band_cholesky.hpp"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>

namespace pelgor {
namespace {

// The band factor's solve and its selected inverse agree with a dense
// inverse, for sizes around the band's width.
TEST(BandCholesky, SolveAndInverseWithinTheBandMatchADenseInverse) {
    for (const std::size_t size : {1u, 4u, 6u, 7u, 40u}) {
        const std::size_t width = 5;
        BandMatrix band(size, width);
        Eigen::MatrixXd dense = Eigen::MatrixXd::Zero(size, size);
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = (i > width ? i - width : 0); j <= i; ++j) {
                const double value = i == j ? 20.0 + i : std::sin(3.0 * i + j);
                band.at(i, j) = value;
                dense(i, j) = dense(j, i) = value;
            }
        }
        const Eigen::MatrixXd inverse = dense.inverse();
        ASSERT_TRUE(factorBand(band));
        std::vector<double> rhs(size * 2);
        for (std::size_t i = 0; i < rhs.size(); ++i) {
            rhs[i] = std::cos(1.0 * i);
        }
        const std::vector<double> b = rhs;
        solveBand(band, rhs, 2);
        const BandMatrix z = bandInverse(band);
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t c = 0; c < 2; ++c) {
                double expected = 0;
                for (std::size_t k = 0; k < size; ++k) {
                    expected += inverse(i, k) * b[k * 2 + c];
                }
                EXPECT_NEAR(rhs[i * 2 + c], expected, 1e-12) << size << " " << i;
            }
            for (std::size_t j = (i > width ? i - width : 0); j <= i; ++j) {
                EXPECT_NEAR(z.at(i, j), inverse(i, j), 1e-12) << size << " " << i << " " << j;
            }
        }
    }
}

TEST(BandCholesky, RefusesASingularMatrix) {
    BandMatrix band(3, 1);
    band.at(0, 0) = 1;
    band.at(1, 0) = 1;
    band.at(1, 1) = 1;
    band.at(2, 2) = 1;
    EXPECT_FALSE(factorBand(band));
}

}  // namespace
}  // namespace pelgor

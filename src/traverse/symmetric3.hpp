#pragma once

#include <array>
#include <optional>

namespace pelgor {

// A symmetric 3 × 3 matrix: the cofactors of the three closing conditions
// and of a station's state (x, y, direction) are all of this size.
struct Symmetric3 {
    std::array<std::array<double, 3>, 3> m{};

    double operator()(int i, int j) const { return m[i][j]; }
    // Adds w · a aᵀ.
    void addOuter(const std::array<double, 3>& a, double w) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                m[i][j] += w * a[i] * a[j];
            }
        }
    }
};

// The lower Cholesky factor L of a positive definite matrix (S = L Lᵀ).
// Nothing when a pivot is not clearly positive, relative to its diagonal
// element: the matrix is then singular for the purposes of an adjustment.
std::optional<Symmetric3> choleskyFactor(const Symmetric3& s);

// x = S⁻¹ b from the factor of S.
std::array<double, 3> choleskySolve(const Symmetric3& factor, const std::array<double, 3>& b);

// bᵀ S⁻¹ b from the factor of S: the sum of squares of L⁻¹ b, never negative.
double choleskyQuadratic(const Symmetric3& factor, const std::array<double, 3>& b);

// A S Aᵀ.
Symmetric3 congruence(const std::array<std::array<double, 3>, 3>& a, const Symmetric3& s);

// P − (L⁻¹ P)ᵀ (L⁻¹ P) = P − P S⁻¹ P with L the factor of S: symmetric by
// construction.
Symmetric3 subtractConditioned(const Symmetric3& p, const Symmetric3& factor);

}  // namespace pelgor

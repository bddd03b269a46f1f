/*
 * Factors a symmetric band matrix in place as L Lᵀ, then uses the factor to solve systems and to
 * find the inverse's elements near the diagonal. factorBand comes first and has to return true:
 * solveBand and bandInverse read their argument as L and divide by its diagonal. One lower band is
 * stored for both triangles, so writing (i, j) also changes (j, i).
 */
#include "network/band_cholesky.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pelgor {

namespace {

// A pivot below this share of its diagonal element counts as zero.
constexpr double SingularShare = 1e-12;

}  // namespace

BandMatrix::BandMatrix(std::size_t size, std::size_t width)
    : size_(size), width_(width), values_(size * (width + 1), 0.0) {}

bool BandMatrix::inBand(std::size_t i, std::size_t j) const {
    return (i >= j ? i - j : j - i) <= width_;
}

double& BandMatrix::at(std::size_t i, std::size_t j) {
    if (i < j) {
        std::swap(i, j);
    }
    if (i - j > width_) {
        throw std::logic_error("band matrix: element outside the band");
    }
    // A row takes width + 1 slots with its diagonal last: at width 2, (5, 3) is slot 15 and (5, 5)
    // slot 17. Leading slots of the first rows would be negative columns and stay unused.
    return values_[i * (width_ + 1) + (width_ - (i - j))];
}

double BandMatrix::at(std::size_t i, std::size_t j) const {
    return const_cast<BandMatrix*>(this)->at(i, j);
}

bool factorBand(BandMatrix& a) {
    const std::size_t n = a.size();
    const std::size_t w = a.width();
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t first = j > w ? j - w : 0;
        const double diagonal = a.at(j, j);
        double pivot = diagonal;
        for (std::size_t k = first; k < j; ++k) {
            pivot -= a.at(j, k) * a.at(j, k);
        }
        // The negated test also rejects a NaN pivot. Columns before j are already overwritten by
        // then, so after a false return the matrix is neither the original nor a factor.
        if (!(pivot > SingularShare * std::fabs(diagonal)) || !std::isfinite(pivot)) {
            return false;
        }
        const double root = std::sqrt(pivot);
        a.at(j, j) = root;
        for (std::size_t i = j + 1; i < std::min(n, j + w + 1); ++i) {
            double sum = a.at(i, j);
            // As i > j, starting at the band edge of row i keeps a.at(j, k) inside the band too.
            for (std::size_t k = (i > w ? i - w : 0); k < j; ++k) {
                sum -= a.at(i, k) * a.at(j, k);
            }
            a.at(i, j) = sum / root;
        }
    }
    return true;
}

void solveBand(const BandMatrix& l, std::vector<double>& b, std::size_t columns) {
    const std::size_t n = l.size();
    const std::size_t w = l.width();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t k = (i > w ? i - w : 0); k < i; ++k) {
            const double factor = l.at(i, k);
            for (std::size_t c = 0; c < columns; ++c) {
                b[i * columns + c] -= factor * b[k * columns + c];
            }
        }
        for (std::size_t c = 0; c < columns; ++c) {
            b[i * columns + c] /= l.at(i, i);
        }
    }
    // Back substitution with Lᵀ, read as l.at(k, i). Testing before the decrement lets the
    // unsigned i handle row 0 and then stop.
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t k = i + 1; k < std::min(n, i + w + 1); ++k) {
            const double factor = l.at(k, i);
            for (std::size_t c = 0; c < columns; ++c) {
                b[i * columns + c] -= factor * b[k * columns + c];
            }
        }
        for (std::size_t c = 0; c < columns; ++c) {
            b[i * columns + c] /= l.at(i, i);
        }
    }
}

BandMatrix bandInverse(const BandMatrix& l) {
    const std::size_t n = l.size();
    const std::size_t w = l.width();
    BandMatrix z(n, w);
    // Lᵀ Z = L⁻¹, whose upper triangle is the diagonal 1 / Lᵢᵢ: for j ≥ i,
    // Zᵢⱼ = (δᵢⱼ / Lᵢᵢ − Σₖ₌ᵢ₊₁ Lₖᵢ Zₖⱼ) / Lᵢᵢ with k within the band of i.
    for (std::size_t i = n; i-- > 0;) {
        const std::size_t last = std::min(n, i + w + 1);
        // j runs down to the diagonal because Zᵢᵢ needs Zₖᵢ for k > i, which are the Zᵢₖ just
        // stored in this row.
        for (std::size_t j = last; j-- > i;) {
            double sum = j == i ? 1 / l.at(i, i) : 0.0;
            for (std::size_t k = i + 1; k < last; ++k) {
                sum -= l.at(k, i) * z.at(k, j);
            }
            z.at(i, j) = sum / l.at(i, i);
        }
    }
    return z;
}

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <vector>

namespace pelgor {

// A symmetric matrix whose nonzeros lie within `width` places of the
// diagonal: the normal equations of one chain's stations, where an
// observation ties together at most three consecutive stations.
class BandMatrix {
  public:
    BandMatrix(std::size_t size, std::size_t width);

    std::size_t size() const { return size_; }
    std::size_t width() const { return width_; }
    // Element (i, j) with |i − j| ≤ width; the lower triangle is stored.
    double& at(std::size_t i, std::size_t j);
    double at(std::size_t i, std::size_t j) const;
    bool inBand(std::size_t i, std::size_t j) const;

  private:
    std::size_t size_;
    std::size_t width_;
    std::vector<double> values_;  // row i holds columns i − width … i
};

// The Cholesky factor L (lower, same band) of a positive definite band
// matrix, in time linear in its size; false when a pivot is not clearly
// positive relative to its diagonal element.
bool factorBand(BandMatrix& matrix);

// Solves L Lᵀ x = b in place, b with `columns` columns stored row after row.
void solveBand(const BandMatrix& factor, std::vector<double>& b, std::size_t columns);

// The elements of the inverse within the band (selected inversion): from the
// last row upwards each needs only elements already found inside the band,
// so time and memory stay linear in the size.
BandMatrix bandInverse(const BandMatrix& factor);

}  // namespace pelgor

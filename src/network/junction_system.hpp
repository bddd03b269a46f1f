#pragma once

#include <memory>
#include <vector>

#include "network/sheet_condensation.hpp"

namespace pelgor {

// The normal equations of the junctions (nodal points, stations seen from
// other sheets, directions to targets without coordinates) gathered from
// every sheet's condensation: sparse, with a sheet's few unknowns coupled
// among themselves only, and solved by a sparse Cholesky factorisation.
class JunctionSystem {
  public:
    JunctionSystem(const std::vector<SheetModel>& sheets,
                   const std::vector<SheetCondensation>& condensed, int unknowns);
    ~JunctionSystem();
    JunctionSystem(const JunctionSystem&) = delete;
    JunctionSystem& operator=(const JunctionSystem&) = delete;

    // False when the system is singular: some junction is not determined.
    bool factored() const;
    // The corrections of the junction unknowns.
    std::vector<double> solve() const;
    // For every sheet, the block of the inverse at its boundary unknowns
    // (boundary × boundary, row after row): the cofactors its chain's
    // covariances need. Found by solving for one unit column per unknown
    // and keeping only the entries some sheet shares with it.
    std::vector<std::vector<double>> inverseBlocks(const std::vector<SheetModel>& sheets) const;

  private:
    struct Factor;
    std::unique_ptr<Factor> factor_;
    std::vector<double> rhs_;
    int unknowns_;
};

}  // namespace pelgor

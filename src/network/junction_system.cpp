#include "network/junction_system.hpp"

#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>
#include <cmath>

namespace pelgor {

namespace {

// A pivot below this share of its diagonal element counts as zero.
constexpr double SingularShare = 1e-12;

}  // namespace

struct JunctionSystem::Factor {
    Eigen::SparseMatrix<double> matrix;
    Eigen::SimplicialLDLT<Eigen::SparseMatrix<double>> ldlt;
    bool ok = false;
};

JunctionSystem::JunctionSystem(const std::vector<SheetModel>& sheets,
                               const std::vector<SheetCondensation>& condensed, int unknowns)
    : factor_(std::make_unique<Factor>()), rhs_(unknowns, 0.0), unknowns_(unknowns) {
    std::vector<Eigen::Triplet<double>> entries;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const auto& boundary = sheets[s].boundary;
        const std::size_t size = boundary.size();
        for (std::size_t a = 0; a < size; ++a) {
            rhs_[boundary[a]] += condensed[s].reducedRhs[a];
            for (std::size_t b = 0; b < size; ++b) {
                entries.emplace_back(boundary[a], boundary[b], condensed[s].reduced[a * size + b]);
            }
        }
    }
    if (unknowns == 0) {
        factor_->ok = true;
        return;
    }
    factor_->matrix.resize(unknowns, unknowns);
    factor_->matrix.setFromTriplets(entries.begin(), entries.end());
    factor_->ldlt.compute(factor_->matrix);
    if (factor_->ldlt.info() != Eigen::Success) {
        return;
    }
    // LDLᵀ of P N Pᵀ: each pivot is judged against its own diagonal element.
    const auto& d = factor_->ldlt.vectorD();
    const auto& p = factor_->ldlt.permutationP().indices();
    for (int j = 0; j < unknowns; ++j) {
        const double diagonal = factor_->matrix.coeff(j, j);
        const double pivot = d[p[j]];
        if (!(pivot > SingularShare * std::fabs(diagonal)) || !std::isfinite(pivot)) {
            return;
        }
    }
    factor_->ok = true;
}

JunctionSystem::~JunctionSystem() = default;

bool JunctionSystem::factored() const {
    return factor_->ok;
}

std::vector<double> JunctionSystem::solve() const {
    if (unknowns_ == 0) {
        return {};
    }
    const Eigen::Map<const Eigen::VectorXd> rhs(rhs_.data(), unknowns_);
    const Eigen::VectorXd solution = factor_->ldlt.solve(rhs);
    return {solution.data(), solution.data() + unknowns_};
}

std::vector<std::vector<double>> JunctionSystem::inverseBlocks(
    const std::vector<SheetModel>& sheets) const {
    std::vector<std::vector<double>> blocks(sheets.size());
    // Where each unknown stands in the boundaries of the sheets that touch it.
    std::vector<std::vector<std::pair<int, int>>> places(unknowns_);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const auto& boundary = sheets[s].boundary;
        blocks[s].assign(boundary.size() * boundary.size(), 0.0);
        for (std::size_t a = 0; a < boundary.size(); ++a) {
            places[boundary[a]].emplace_back(static_cast<int>(s), static_cast<int>(a));
        }
    }
    Eigen::VectorXd unit = Eigen::VectorXd::Zero(unknowns_);
    Eigen::VectorXd column(unknowns_);
    for (int j = 0; j < unknowns_; ++j) {
        unit[j] = 1;
        column = factor_->ldlt.solve(unit);
        unit[j] = 0;
        for (const auto& [s, a] : places[j]) {
            const auto& boundary = sheets[s].boundary;
            for (std::size_t b = 0; b < boundary.size(); ++b) {
                blocks[s][b * boundary.size() + a] = column[boundary[b]];
            }
        }
    }
    return blocks;
}

}  // namespace pelgor

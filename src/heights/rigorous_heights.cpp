#include "heights/rigorous_heights.hpp"

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace pelgor {

namespace {

// The unknown index of every point, −1 for a known one.
std::vector<int> unknownIndices(const HeightNetwork& network) {
    std::vector<int> index(network.names.size(), -1);
    int next = 0;
    for (std::size_t p = 0; p < index.size(); ++p) {
        if (!network.known[p]) {
            index[p] = next++;
        }
    }
    return index;
}

std::size_t root(std::vector<std::size_t>& parent, std::size_t p) {
    while (parent[p] != p) {
        parent[p] = parent[parent[p]];
        p = parent[p];
    }
    return p;
}

// The first point whose height no traverse ties to a known one: the normal
// equations would be singular.
std::optional<std::size_t> untiedPoint(const HeightNetwork& network) {
    const std::size_t n = network.names.size();
    std::vector<std::size_t> parent(n);
    std::iota(parent.begin(), parent.end(), std::size_t{0});
    for (const HeightChain& chain : network.chains) {
        parent[root(parent, chain.start)] = root(parent, chain.end);
    }
    std::vector<bool> tied(n, false);
    for (std::size_t p = 0; p < n; ++p) {
        if (network.known[p]) {
            tied[root(parent, p)] = true;
        }
    }
    for (std::size_t p = 0; p < n; ++p) {
        if (!tied[root(parent, p)]) {
            return p;
        }
    }
    return std::nullopt;
}

double sum(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

}  // namespace

OrStop<RigorousHeights> adjustHeights(const HeightNetwork& network) {
    if (!(network.sigmaPer100m > 0) || !std::isfinite(network.sigmaPer100m)) {
        return Stop{"Высоты не уравниваются: СКО превышения по линии 100 м должна быть больше 0"};
    }
    for (const HeightChain& chain : network.chains) {
        for (double length : chain.lengths) {
            if (!(length > 0) || !std::isfinite(length)) {
                return Stop{"Высоты не уравниваются: в ходе от " + network.names[chain.start] +
                            " до " + network.names[chain.end] + " есть линия без длины"};
            }
        }
    }
    if (const auto untied = untiedPoint(network)) {
        return Stop{"Высоты не уравниваются: высота пункта " + network.names[*untied] +
                    " не связана ходами ни с одним пунктом известной высоты"};
    }
    const std::vector<int> index = unknownIndices(network);
    const int unknowns =
        static_cast<int>(std::count_if(index.begin(), index.end(), [](int i) { return i >= 0; }));
    // A traverse's stations eliminated, it is one observation H_end − H_start
    // = Σh with the variance of its whole length.
    const double unitVariance = network.sigmaPer100m * network.sigmaPer100m / 100;
    Eigen::MatrixXd normal = Eigen::MatrixXd::Zero(unknowns, unknowns);
    Eigen::VectorXd rhs = Eigen::VectorXd::Zero(unknowns);
    for (const HeightChain& chain : network.chains) {
        const double weight = 1 / (unitVariance * sum(chain.lengths));
        double observed = sum(chain.differences);
        const std::pair<std::size_t, double> ends[] = {{chain.end, 1.0}, {chain.start, -1.0}};
        for (const auto& [point, sign] : ends) {
            if (network.known[point]) {
                observed -= sign * *network.known[point];
            }
        }
        for (const auto& [a, signA] : ends) {
            if (index[a] < 0) {
                continue;
            }
            rhs[index[a]] += signA * weight * observed;
            for (const auto& [b, signB] : ends) {
                if (index[b] >= 0) {
                    normal(index[a], index[b]) += signA * signB * weight;
                }
            }
        }
    }
    const Eigen::LLT<Eigen::MatrixXd> factor(normal);
    const Eigen::VectorXd solved = factor.solve(rhs);
    const Eigen::MatrixXd cofactors = factor.solve(Eigen::MatrixXd::Identity(unknowns, unknowns));

    RigorousHeights result;
    for (std::size_t p = 0; p < network.names.size(); ++p) {
        if (network.known[p]) {
            result.points.push_back({*network.known[p], 0});
        } else {
            result.points.push_back({solved[index[p]], std::sqrt(cofactors(index[p], index[p]))});
        }
    }
    const auto covariance = [&](std::size_t a, std::size_t b) {
        return index[a] < 0 || index[b] < 0 ? 0.0 : cofactors(index[a], index[b]);
    };
    double pvv = 0;
    for (const HeightChain& chain : network.chains) {
        const double length = sum(chain.lengths);
        AdjustedChain adjusted;
        adjusted.misclosure = sum(chain.differences) -
                              (result.points[chain.end].height - result.points[chain.start].height);
        pvv += adjusted.misclosure * adjusted.misclosure / (unitVariance * length);
        const double qaa = covariance(chain.start, chain.start);
        const double qbb = covariance(chain.end, chain.end);
        const double qab = covariance(chain.start, chain.end);
        double along = 0;
        double carried = result.points[chain.start].height;
        for (std::size_t leg = 0; leg < chain.lengths.size(); ++leg) {
            adjusted.residuals.push_back(-adjusted.misclosure * chain.lengths[leg] / length);
            if (leg + 1 == chain.lengths.size()) {
                break;
            }
            along += chain.lengths[leg];
            carried += chain.differences[leg];
            // The station's height is (1 − t)·H_start + t·H_end plus a part
            // of the legs uncorrelated with their sum: its variance adds.
            const double t = along / length;
            const double variance = (1 - t) * (1 - t) * qaa + t * t * qbb + 2 * t * (1 - t) * qab +
                                    unitVariance * along * (length - along) / length;
            adjusted.stations.push_back({carried - t * adjusted.misclosure, std::sqrt(variance)});
        }
        result.chains.push_back(std::move(adjusted));
    }
    result.degreesOfFreedom = static_cast<int>(network.chains.size()) - unknowns;
    if (result.degreesOfFreedom > 0) {
        result.m0 = std::sqrt(pvv / result.degreesOfFreedom);
        result.m0Test = m0Test(*result.m0, result.degreesOfFreedom);
    }
    return result;
}

}  // namespace pelgor

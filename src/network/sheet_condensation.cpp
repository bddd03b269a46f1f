#include "network/sheet_condensation.hpp"

#include <cmath>
#include <numbers>

namespace pelgor {

namespace {

// An observation ties at most three consecutive stations: x of the first to
// y of the third lie five places apart.
constexpr std::size_t InnerBandWidth = 5;

}  // namespace

double residualAt(const Linearised& linearised, const SystemObservation& observation) {
    const double difference = linearised.computed - observation.observed;
    return observation.kind == SystemObservation::Angle
               ? std::remainder(difference, 2 * std::numbers::pi)
               : difference;
}

std::optional<SheetCondensation> condenseSheet(const SystemModel& model, const SystemState& state,
                                               int sheet, const std::vector<int>& position) {
    const SheetModel& sheetModel = model.sheets()[sheet];
    const std::size_t inner = 2 * sheetModel.inner.size();
    const std::size_t boundary = sheetModel.boundary.size();
    BandMatrix nuu(inner, InnerBandWidth);
    std::vector<double> nub(inner * boundary, 0.0);
    std::vector<double> nbb(boundary * boundary, 0.0);
    std::vector<double> nu(inner, 0.0);
    std::vector<double> nb(boundary, 0.0);

    for (const auto& observation : sheetModel.observations) {
        const Linearised row = model.linearise(state, sheet, observation);
        const double weight = 1 / (observation.sigma * observation.sigma);
        const double misclosure = -residualAt(row, observation);
        for (int a = 0; a < row.count; ++a) {
            const Unknown ua = row.unknowns[a];
            const double wa = weight * row.coefficients[a];
            if (ua.inner) {
                nu[ua.index] += wa * misclosure;
            } else {
                nb[position[ua.index]] += wa * misclosure;
            }
            for (int b = 0; b < row.count; ++b) {
                const Unknown ub = row.unknowns[b];
                const double value = wa * row.coefficients[b];
                if (ua.inner && ub.inner) {
                    if (ua.index >= ub.index) {
                        nuu.at(ua.index, ub.index) += value;
                    }
                } else if (ua.inner) {
                    nub[ua.index * boundary + position[ub.index]] += value;
                } else if (!ub.inner) {
                    nbb[position[ua.index] * boundary + position[ub.index]] += value;
                }
            }
        }
    }
    if (!factorBand(nuu)) {
        return std::nullopt;
    }
    SheetCondensation result;
    // N_uu⁻¹ [n_u | N_ub] in one pass over the factor.
    const std::size_t columns = boundary + 1;
    std::vector<double> solved(inner * columns);
    for (std::size_t i = 0; i < inner; ++i) {
        solved[i * columns] = nu[i];
        for (std::size_t c = 0; c < boundary; ++c) {
            solved[i * columns + 1 + c] = nub[i * boundary + c];
        }
    }
    solveBand(nuu, solved, columns);
    result.innerShift.resize(inner);
    result.gain.resize(inner * boundary);
    for (std::size_t i = 0; i < inner; ++i) {
        result.innerShift[i] = solved[i * columns];
        for (std::size_t c = 0; c < boundary; ++c) {
            result.gain[i * boundary + c] = solved[i * columns + 1 + c];
        }
    }
    result.reduced = std::move(nbb);
    result.reducedRhs = std::move(nb);
    for (std::size_t i = 0; i < inner; ++i) {
        for (std::size_t a = 0; a < boundary; ++a) {
            const double coupling = nub[i * boundary + a];
            if (coupling == 0) {
                continue;
            }
            result.reducedRhs[a] -= coupling * result.innerShift[i];
            for (std::size_t b = 0; b < boundary; ++b) {
                result.reduced[a * boundary + b] -= coupling * result.gain[i * boundary + b];
            }
        }
    }
    result.factor = std::move(nuu);
    return result;
}

}  // namespace pelgor

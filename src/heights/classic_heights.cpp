#include "heights/classic_heights.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "core/number_format.hpp"
#include "heights/leg_difference.hpp"

namespace pelgor {

namespace {

// Beyond this no survey's height lies; it keeps every sum of units exact.
constexpr double LargestHeight = 1e9;

std::int64_t power10(int decimals) {
    std::int64_t value = 1;
    for (int i = 0; i < decimals; ++i) {
        value *= 10;
    }
    return value;
}

// The value in units of the last decimal, rounded as every file writes it.
std::int64_t toUnits(double value, int decimals) {
    std::string text = formatFixed(value, decimals);
    std::erase(text, '.');
    std::int64_t units = 0;
    std::from_chars(text.data(), text.data() + text.size(), units);
    return units;
}

// (a − b) / 2 with a half rounded away from zero.
std::int64_t halfAwayFromZero(std::int64_t twice) {
    if (twice % 2 == 0) {
        return twice / 2;
    }
    return (twice + (twice > 0 ? 1 : -1)) / 2;
}

bool reasonable(double value) {
    return std::isfinite(value) && std::fabs(value) < LargestHeight;
}

// `total` units spread in proportion to the lengths: each share rounded
// down, the units left over to the largest remainders (the longer leg, then
// the earlier one, on a tie).
std::vector<std::int64_t> proportionalShares(std::int64_t total,
                                             const std::vector<double>& lengths) {
    const std::size_t n = lengths.size();
    std::vector<std::int64_t> shares(n, 0);
    const double sum = std::accumulate(lengths.begin(), lengths.end(), 0.0);
    const std::int64_t magnitude = total < 0 ? -total : total;
    if (n == 0 || magnitude == 0) {
        return shares;
    }
    if (!(sum > 0)) {
        shares[0] = total;
        return shares;
    }
    std::vector<double> remainders(n);
    std::int64_t given = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double exact = static_cast<double>(magnitude) * lengths[i] / sum;
        shares[i] = static_cast<std::int64_t>(std::floor(exact));
        remainders[i] = exact - static_cast<double>(shares[i]);
        given += shares[i];
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (remainders[a] != remainders[b]) {
            return remainders[a] > remainders[b];
        }
        return lengths[a] > lengths[b];
    });
    for (std::size_t k = 0; given < magnitude; ++k, ++given) {
        ++shares[order[k % n]];
    }
    if (total < 0) {
        for (std::int64_t& share : shares) {
            share = -share;
        }
    }
    return shares;
}

const std::string_view NoKnownHeight =
    "Высоты не вычисляются: ни у начального, ни у конечного пункта хода нет высоты в каталоге "
    "(высота 0.000 в каталоге означает, что высота не известна)";
const std::string_view HeightsTooLarge =
    "Высоты не вычисляются: превышения или высоты пунктов выходят за пределы разумных значений "
    "(проверьте углы и высоты в файлах)";

}  // namespace

double unitsToMetres(std::int64_t units, int decimals) {
    return static_cast<double>(units) / static_cast<double>(power10(decimals));
}

double ClassicHeights::metres(std::int64_t units) const {
    return unitsToMetres(units, decimals);
}

OrStop<std::vector<LegHeight>> legHeightsOf(const HeightTraverseInput& input) {
    std::vector<LegHeight> legs;
    const int d = input.decimals;
    for (std::size_t i = 0; i < input.legs.size(); ++i) {
        LegHeight leg;
        leg.length = input.lengths[i];
        const LegObservations& measured = input.legs[i];
        for (const auto& [observation, slot] : {std::pair{&measured.forward, &leg.forward},
                                                std::pair{&measured.backward, &leg.backward}}) {
            if (*observation) {
                const double h = oneWayDifference(**observation, leg.length);
                if (!reasonable(h)) {
                    return Stop{std::string(HeightsTooLarge)};
                }
                *slot = toUnits(h, d);
            }
        }
        if (leg.forward && leg.backward) {
            leg.mean = halfAwayFromZero(*leg.forward - *leg.backward);
            leg.discrepancy = *leg.forward + *leg.backward;
            leg.discrepancyLimit = toUnits(LegDiscrepancyPer100m * leg.length / 100, d);
            leg.discrepancyTooLarge = std::llabs(*leg.discrepancy) > leg.discrepancyLimit;
        } else {
            leg.mean = leg.forward ? *leg.forward : -*leg.backward;
        }
        legs.push_back(leg);
    }
    return legs;
}

OrStop<ClassicHeights> classicHeights(const HeightTraverseInput& input) {
    if (!input.startHeight && !input.endHeight) {
        return Stop{std::string(NoKnownHeight)};
    }
    ClassicHeights result;
    result.decimals = input.decimals;
    const int d = input.decimals;
    auto legs = legHeightsOf(input);
    if (auto* stop = std::get_if<Stop>(&legs)) {
        return std::move(*stop);
    }
    result.legs = std::move(std::get<std::vector<LegHeight>>(legs));
    for (const LegHeight& leg : result.legs) {
        result.anyDiscrepancyTooLarge = result.anyDiscrepancyTooLarge || leg.discrepancyTooLarge;
        result.totalLength += leg.length;
        result.sumOfMeans += leg.mean;
    }
    for (const auto& height : {input.startHeight, input.endHeight}) {
        if (height && !reasonable(*height)) {
            return Stop{std::string(HeightsTooLarge)};
        }
    }
    result.tie = input.startHeight && input.endHeight ? HeightTie::Checked
                 : input.startHeight                  ? HeightTie::FromStart
                                                      : HeightTie::FromEnd;
    if (result.tie == HeightTie::Checked) {
        result.given = toUnits(*input.endHeight, d) - toUnits(*input.startHeight, d);
        result.misclosure = result.sumOfMeans - result.given;
        const double n = static_cast<double>(result.legs.size());
        result.tolerance =
            n > 0
                ? toUnits(input.toleranceCoefficient * result.totalLength / (100 * std::sqrt(n)), d)
                : 0;
        result.outOfTolerance = std::llabs(result.misclosure) > result.tolerance;
        const std::vector<std::int64_t> shares =
            proportionalShares(-result.misclosure, input.lengths);
        for (std::size_t i = 0; i < result.legs.size(); ++i) {
            result.legs[i].correction = shares[i];
        }
    }
    for (LegHeight& leg : result.legs) {
        leg.corrected = leg.mean + leg.correction;
    }
    result.heights.resize(result.legs.size() + 1);
    if (result.tie == HeightTie::FromEnd) {
        result.heights.back() = toUnits(*input.endHeight, d);
        for (std::size_t i = result.legs.size(); i-- > 0;) {
            result.heights[i] = result.heights[i + 1] - result.legs[i].corrected;
        }
    } else {
        result.heights.front() = toUnits(*input.startHeight, d);
        for (std::size_t i = 0; i < result.legs.size(); ++i) {
            result.heights[i + 1] = result.heights[i] + result.legs[i].corrected;
        }
    }
    return result;
}

}  // namespace pelgor

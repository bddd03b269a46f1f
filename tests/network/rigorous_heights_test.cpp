#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <variant>

#include "heights/rigorous_heights.hpp"

namespace pelgor {
namespace {

const RigorousHeights& adjusted(const OrStop<RigorousHeights>& result) {
    if (const auto* stop = std::get_if<Stop>(&result)) {
        ADD_FAILURE() << stop->message;
    }
    return std::get<RigorousHeights>(result);
}

// By hand: H 100.000 to 103.000 over 100 + 200 + 100 m with Σh 3.020 leaves
// f_h = 0.020, taken off in proportion to the legs; one redundancy, so
// m0 = |f_h| / σ(400 m) = 0.020 / (0.02·√4) = 0.5; each station's variance
// is σ100²/100 · s(L − s)/L = 4e-6 · 75.
TEST(RigorousHeights, AdjustsATraverseBetweenKnownHeightsByHand) {
    HeightNetwork network;
    network.names = {"A", "B"};
    network.known = {100.0, 103.0};
    network.chains = {{0, 1, {100, 200, 100}, {1.010, 1.020, 0.990}}};
    const auto result = adjustHeights(network);
    const RigorousHeights& heights = adjusted(result);
    ASSERT_EQ(heights.chains.size(), 1U);
    const AdjustedChain& chain = heights.chains[0];
    EXPECT_NEAR(chain.misclosure, 0.020, 1e-12);
    ASSERT_EQ(chain.residuals.size(), 3U);
    EXPECT_NEAR(chain.residuals[0], -0.005, 1e-12);
    EXPECT_NEAR(chain.residuals[1], -0.010, 1e-12);
    EXPECT_NEAR(chain.residuals[2], -0.005, 1e-12);
    ASSERT_EQ(chain.stations.size(), 2U);
    EXPECT_NEAR(chain.stations[0].height, 101.005, 1e-9);
    EXPECT_NEAR(chain.stations[1].height, 102.015, 1e-9);
    EXPECT_NEAR(chain.stations[0].sigma, std::sqrt(3e-4), 1e-12);
    EXPECT_NEAR(chain.stations[1].sigma, std::sqrt(3e-4), 1e-12);
    EXPECT_EQ(heights.degreesOfFreedom, 1);
    ASSERT_TRUE(heights.m0.has_value());
    EXPECT_NEAR(*heights.m0, 0.5, 1e-12);
    EXPECT_EQ(heights.m0Test, M0Test::Pass);
    EXPECT_EQ(heights.points[1].sigma, 0.0);
}

// An open end is carried without a check: its height is the start's plus
// Σh, its σ that of the whole length, and nothing gives m0.
TEST(RigorousHeights, CarriesAnOpenEndWithoutRedundancy) {
    HeightNetwork network;
    network.names = {"A", "E"};
    network.known = {50.0, std::nullopt};
    network.chains = {{0, 1, {100, 300}, {2.5, -1.0}}};
    const auto result = adjustHeights(network);
    const RigorousHeights& heights = adjusted(result);
    EXPECT_EQ(heights.degreesOfFreedom, 0);
    EXPECT_FALSE(heights.m0.has_value());
    EXPECT_EQ(heights.m0Test, M0Test::None);
    EXPECT_NEAR(heights.points[1].height, 51.5, 1e-9);
    EXPECT_NEAR(heights.points[1].sigma, 0.02 * std::sqrt(4.0), 1e-12);
    EXPECT_NEAR(heights.chains[0].stations[0].height, 52.5, 1e-9);
    EXPECT_NEAR(heights.chains[0].stations[0].sigma, 0.02, 1e-12);
}

TEST(RigorousHeights, RefusesAPointTiedToNoKnownHeightAndALegWithoutLength) {
    HeightNetwork network;
    network.names = {"A", "N1", "N2"};
    network.known = {10.0, std::nullopt, std::nullopt};
    network.chains = {{0, 1, {100}, {1.0}}, {2, 2, {100, 100}, {1.0, -1.0}}};
    const auto untied = adjustHeights(network);
    ASSERT_TRUE(std::holds_alternative<Stop>(untied));
    EXPECT_NE(std::get<Stop>(untied).message.find("пункта N2 не связана"), std::string::npos);

    network.chains = {{0, 1, {100, 0}, {1.0, 0.0}}};
    ASSERT_TRUE(std::holds_alternative<Stop>(adjustHeights(network)));
}

// The same system adjusted with every station an unknown of one dense
// least-squares problem: the heights, their σ, the residuals and m0 agree.
TEST(RigorousHeights, AgreesWithTheDenseSolutionOfASystem) {
    HeightNetwork network;
    network.names = {"A", "B", "C", "N1", "N2"};
    network.known = {100.0, 120.0, 95.0, std::nullopt, std::nullopt};
    network.chains = {
        {0, 3, {120, 210, 95}, {3.112, 4.050, -1.204}},
        {1, 3, {180, 240}, {-6.901, -7.050}},
        {3, 4, {150, 330}, {-2.480, -3.015}},
        {4, 2, {90, 140, 260}, {0.512, -0.220, -0.270}},
        {4, 4, {200, 170, 130}, {1.230, -0.560, -0.641}},
        {0, 2, {400}, {-4.977}},
    };
    const double sigma = 0.02;
    network.sigmaPer100m = sigma;
    const auto result = adjustHeights(network);
    const RigorousHeights& heights = adjusted(result);

    // Unknowns: N1, N2, then every station; one row per leg.
    int unknowns = 2;
    int legs = 0;
    for (const HeightChain& chain : network.chains) {
        unknowns += static_cast<int>(chain.lengths.size()) - 1;
        legs += static_cast<int>(chain.lengths.size());
    }
    Eigen::MatrixXd design = Eigen::MatrixXd::Zero(legs, unknowns);
    Eigen::VectorXd observed(legs);
    Eigen::VectorXd weight(legs);
    int row = 0;
    int nextStation = 2;
    for (const HeightChain& chain : network.chains) {
        const auto columnOf = [](std::size_t point) { return static_cast<int>(point) - 3; };
        int from = columnOf(chain.start);
        double fromKnown = from < 0 ? *network.known[chain.start] : 0;
        for (std::size_t leg = 0; leg < chain.lengths.size(); ++leg) {
            const bool last = leg + 1 == chain.lengths.size();
            const int to = last ? columnOf(chain.end) : nextStation++;
            const double toKnown = to < 0 ? *network.known[chain.end] : 0;
            observed[row] = chain.differences[leg] - toKnown + fromKnown;
            if (to >= 0) {
                design(row, to) += 1;
            }
            if (from >= 0) {
                design(row, from) -= 1;
            }
            weight[row] = 100 / (sigma * sigma * chain.lengths[leg]);
            from = to;
            fromKnown = to < 0 ? toKnown : 0;
            ++row;
        }
    }
    const Eigen::MatrixXd normal = design.transpose() * weight.asDiagonal() * design;
    const Eigen::MatrixXd inverse = normal.inverse();
    const Eigen::VectorXd solution =
        inverse * (design.transpose() * weight.asDiagonal() * observed);
    const Eigen::VectorXd residuals = design * solution - observed;
    const int dof = legs - unknowns;
    const double m0 = std::sqrt(residuals.dot(weight.asDiagonal() * residuals) / dof);

    EXPECT_EQ(heights.degreesOfFreedom, dof);
    ASSERT_TRUE(heights.m0.has_value());
    EXPECT_NEAR(*heights.m0, m0, 1e-9);
    for (int node = 0; node < 2; ++node) {
        EXPECT_NEAR(heights.points[3 + node].height, solution[node], 1e-9);
        EXPECT_NEAR(heights.points[3 + node].sigma, std::sqrt(inverse(node, node)), 1e-12);
    }
    int station = 2;
    row = 0;
    for (const AdjustedChain& chain : heights.chains) {
        for (const AdjustedHeight& point : chain.stations) {
            EXPECT_NEAR(point.height, solution[station], 1e-9) << "station " << station;
            EXPECT_NEAR(point.sigma, std::sqrt(inverse(station, station)), 1e-12);
            ++station;
        }
        for (double v : chain.residuals) {
            EXPECT_NEAR(v, residuals[row++], 1e-9);
        }
    }
}

}  // namespace
}  // namespace pelgor

#include "network/rigorous_adjustment.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "test_systems.hpp"

namespace pelgor {
namespace {

using testing::denseSolution;
using testing::layOut;
using testing::TrueLayout;

// Two nodal points; a sheet orients at a nodal point to a station of
// another sheet, one starts by coordinates only, one nodal point sees the
// other.
TraverseSystem twoNodesWithStationTargets() {
    TrueLayout layout;
    layout.points = {{"K1", {0, 0}},      {"O1", {-500, 300}},  {"A1", {180, 120}},
                     {"A2", {400, 180}},  {"N1", {600, 350}},   {"D1", {800, 420}},
                     {"D2", {1000, 600}}, {"N2", {1150, 800}},  {"K2", {1500, 200}},
                     {"B1", {1350, 500}}, {"E1", {1300, 1000}}, {"K3", {1450, 1250}},
                     {"O3", {2000, 1400}}};
    layout.catalogue = {"K1", "O1", "K2", "K3", "O3"};
    return layOut(layout,
                  {{"O1", {"K1", "A1", "A2", "N1"}, "N2"},
                   {"A2", {"N1", "D1", "D2", "N2"}, "K3"},
                   {std::nullopt, {"K2", "B1", "N2"}, "D2"},
                   {"K3", {"N2", "E1", "K3"}, "O3"}},
                  5, 0.004);
}

void expectAgreesWithDense(const TraverseSystem& system) {
    const AdjustmentWeights weights{3, 3, 0};
    const auto outcome = adjustSystem(system, weights);
    ASSERT_TRUE(std::holds_alternative<SystemAdjustment>(outcome))
        << std::get<SystemRefusal>(outcome).message;
    const auto& adjusted = std::get<SystemAdjustment>(outcome);
    const auto dense = denseSolution(system, 3, 0.003);

    EXPECT_EQ(adjusted.degreesOfFreedom, dense.degreesOfFreedom);
    ASSERT_TRUE(adjusted.m0);
    EXPECT_NEAR(*adjusted.m0, dense.m0, 1e-6 * dense.m0);
    ASSERT_EQ(adjusted.points.size(), dense.coordinates.size());
    for (const auto& point : adjusted.points) {
        SCOPED_TRACE(point.name);
        const auto& [x, y] = dense.coordinates.at(point.name);
        EXPECT_NEAR(point.x, x, 1e-6);
        EXPECT_NEAR(point.y, y, 1e-6);
        const auto& q = dense.covariances.at(point.name);
        EXPECT_NEAR(point.mx, std::sqrt(q[0]), 1e-4 * point.mx);
        EXPECT_NEAR(point.my, std::sqrt(q[1]), 1e-4 * point.my);
        const double ab = point.a * point.b;  // sqrt of the determinant
        EXPECT_NEAR(ab, std::sqrt(q[0] * q[1] - q[2] * q[2]), 1e-4 * ab);
    }
    ASSERT_EQ(adjusted.angles.size(), dense.angleR.size());
    ASSERT_EQ(adjusted.legs.size(), dense.legR.size());
    double sum = 0;
    for (std::size_t i = 0; i < adjusted.angles.size(); ++i) {
        EXPECT_NEAR(adjusted.angles[i].r, dense.angleR[i], 1e-6) << "angle " << i;
        sum += adjusted.angles[i].r;
    }
    for (std::size_t i = 0; i < adjusted.legs.size(); ++i) {
        EXPECT_NEAR(adjusted.legs[i].r, dense.legR[i], 1e-6) << "leg " << i;
        sum += adjusted.legs[i].r;
    }
    EXPECT_NEAR(sum, adjusted.degreesOfFreedom, 1e-6);
}

TEST(RigorousAdjustment, ThreeSheetsAtADirectionOnlyNodeAgreeWithTheDenseSolution) {
    expectAgreesWithDense(testing::threeSheetsAtOneNode());
}

TEST(RigorousAdjustment, StationTargetsAndACoordinateStartAgreeWithTheDenseSolution) {
    expectAgreesWithDense(twoNodesWithStationTargets());
}

// Nodal points come first, then each sheet's stations in order; the
// weakest point is the one with the largest M.
TEST(RigorousAdjustment, ListsNodalPointsFirstAndNamesTheWeakest) {
    const auto outcome = adjustSystem(twoNodesWithStationTargets(), {3, 3, 0});
    const auto& adjusted = std::get<SystemAdjustment>(outcome);
    std::vector<std::string> names;
    for (const auto& point : adjusted.points) {
        names.push_back(point.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"N1", "N2", "A1", "A2", "D1", "D2", "B1", "E1"}));
    EXPECT_EQ(adjusted.nodal, (std::vector<std::string>{"N1", "N2"}));
    ASSERT_TRUE(adjusted.weakest);
    for (const auto& point : adjusted.points) {
        EXPECT_LE(point.m, adjusted.points[*adjusted.weakest].m);
    }
}

// A gross error in one leg stands out by its w and is named in the group.
TEST(RigorousAdjustment, ABlunderInALegIsNamed) {
    TraverseSystem system = twoNodesWithStationTargets();
    system.sheets[1].distances[1] += 0.15;  // D1 – D2
    const auto outcome = adjustSystem(system, {3, 3, 0});
    const auto& adjusted = std::get<SystemAdjustment>(outcome);
    EXPECT_TRUE(adjusted.blunder.suspected);
    ASSERT_FALSE(adjusted.blunder.group.empty());
    bool named = false;
    for (const auto& ref : adjusted.blunder.group) {
        if (ref.kind == ObservationRef::Leg) {
            const auto& leg = adjusted.legs[ref.index];
            named = named || (leg.from == "D1" && leg.to == "D2");
        }
    }
    EXPECT_TRUE(named);
    EXPECT_EQ(adjusted.m0Test, M0Test::Above);
}

// The χ² bounds of m0 for any number of degrees of freedom.
TEST(M0Test, BoundsFollowTheChiSquaredQuantiles) {
    const struct {
        int dof;
        double lower;
        double upper;
    } cases[] = {
        {1, 0.0313, 2.2414}, {2, 0.1591, 1.9206}, {3, 0.2682, 1.7653}, {17, 0.6670, 1.3326}};
    for (const auto& c : cases) {
        const M0Bounds bounds = m0Bounds(c.dof);
        EXPECT_NEAR(bounds.lower, c.lower, 1e-4) << c.dof;
        EXPECT_NEAR(bounds.upper, c.upper, 1e-4) << c.dof;
    }
    EXPECT_EQ(m0Test(1.0, 0), M0Test::None);
    EXPECT_EQ(m0Test(1.0, 17), M0Test::Pass);
    EXPECT_EQ(m0Test(1.4, 17), M0Test::Above);
    EXPECT_EQ(m0Test(0.6, 17), M0Test::Below);
}

}  // namespace
}  // namespace pelgor

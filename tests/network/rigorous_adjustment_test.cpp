#include "network/rigorous_adjustment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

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

void expectAgreesWithDense(const TraverseSystem& system,
                           const testing::PointsXY& startingPoints = {}) {
    const AdjustmentWeights weights{3, 3, 0};
    const auto outcome = adjustSystem(system, weights);
    ASSERT_TRUE(std::holds_alternative<SystemAdjustment>(outcome))
        << std::get<SystemRefusal>(outcome).message;
    const auto& adjusted = std::get<SystemAdjustment>(outcome);
    const auto dense = denseSolution(system, 3, 0.003, startingPoints);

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

// One network with its angles at the nodal point N1 written in each sheet
// that may carry them: at the end of the sheet arriving there, at the start
// of the sheet leaving it, with the leaving sheet written either way. N2 is
// reached only through N1, so no sheet can be fitted between two known
// points before N1's angle orients the next one.
std::vector<std::vector<testing::SheetPath>> nodalAnglePlacements() {
    const testing::SheetPath toN2FromK2{std::nullopt, {"K2", "B1", "N2"}, std::nullopt};
    const testing::SheetPath toK3{std::nullopt, {"N2", "E1", "K3"}, std::nullopt};
    return {
        {{"O1", {"K1", "A1", "A2", "N1"}, "D1"},
         {std::nullopt, {"N1", "D1", "D2", "N2"}, std::nullopt},
         toN2FromK2,
         toK3},
        {{"O1", {"K1", "A1", "A2", "N1"}, std::nullopt},
         {"A2", {"N1", "D1", "D2", "N2"}, std::nullopt},
         toN2FromK2,
         toK3},
        {toK3,
         toN2FromK2,
         {std::nullopt, {"N2", "D2", "D1", "N1"}, std::nullopt},
         {"O1", {"K1", "A1", "A2", "N1"}, "D1"}},
        {{std::nullopt, {"N2", "D2", "D1", "N1"}, "A2"},
         {"O1", {"K1", "A1", "A2", "N1"}, std::nullopt},
         toK3,
         toN2FromK2},
    };
}

TraverseSystem nodalAngleSystem(const std::vector<testing::SheetPath>& paths, double noise) {
    TrueLayout layout;
    layout.points = {{"K1", {0, 0}},      {"O1", {-500, 300}},  {"A1", {180, 120}},
                     {"A2", {400, 180}},  {"N1", {600, 350}},   {"D1", {800, 420}},
                     {"D2", {1000, 600}}, {"N2", {1150, 800}},  {"K2", {1500, 200}},
                     {"B1", {1350, 500}}, {"E1", {1300, 1000}}, {"K3", {1450, 1250}}};
    layout.catalogue = {"K1", "O1", "K2", "K3"};
    return layOut(layout, paths, noise, noise / 1000);
}

// Wherever the nodal angles stand, the system is computed: exact
// measurements give the true coordinates in every placement, and measured
// ones the plain least-squares solution.
TEST(RigorousAdjustment, EveryPlacementOfTheNodalAnglesIsComputed) {
    const std::map<std::string, std::pair<double, double>> truth = {
        {"N1", {600, 350}}, {"N2", {1150, 800}}, {"A1", {180, 120}},  {"A2", {400, 180}},
        {"D1", {800, 420}}, {"D2", {1000, 600}}, {"B1", {1350, 500}}, {"E1", {1300, 1000}}};
    for (const auto& paths : nodalAnglePlacements()) {
        SCOPED_TRACE(paths.front().points.front() + " " + paths[1].points.front());
        const auto exact = adjustSystem(nodalAngleSystem(paths, 0), {3, 3, 0});
        ASSERT_TRUE(std::holds_alternative<SystemAdjustment>(exact))
            << std::get<SystemRefusal>(exact).message;
        const auto& points = std::get<SystemAdjustment>(exact).points;
        ASSERT_EQ(points.size(), truth.size());
        for (const auto& point : points) {
            EXPECT_NEAR(point.x, truth.at(point.name).first, 1e-6) << point.name;
            EXPECT_NEAR(point.y, truth.at(point.name).second, 1e-6) << point.name;
        }
        expectAgreesWithDense(nodalAngleSystem(paths, 5), truth);
    }
}

// The smallest such system: the angle at N, measured at the end of the
// first sheet towards M, is all that orients the sheet from N to M.
TEST(RigorousAdjustment, AnAngleTowardsTheNextSheetOrientsIt) {
    TrueLayout layout;
    layout.points = {{"A", {1000, 1000}},
                     {"Z", {2000, 1000}},
                     {"K", {1100, 1200}},
                     {"N", {1000, 1100}},
                     {"M", {1100, 1100}}};
    layout.catalogue = {"A", "Z", "K"};
    const auto outcome = adjustSystem(layOut(layout,
                                             {{"Z", {"A", "N"}, "M"},
                                              {std::nullopt, {"N", "M"}, std::nullopt},
                                              {std::nullopt, {"M", "K"}, std::nullopt}},
                                             0, 0),
                                      {3, 3, 0});
    ASSERT_TRUE(std::holds_alternative<SystemAdjustment>(outcome))
        << std::get<SystemRefusal>(outcome).message;
    const auto& points = std::get<SystemAdjustment>(outcome).points;
    ASSERT_EQ(points.size(), 2u);
    for (const auto& [name, x, y] : {std::tuple{"N", 1000.0, 1100.0}, {"M", 1100.0, 1100.0}}) {
        const auto it = std::find_if(points.begin(), points.end(),
                                     [&](const AdjustedStation& p) { return p.name == name; });
        ASSERT_NE(it, points.end()) << name;
        EXPECT_NEAR(it->x, x, 1e-9) << name;
        EXPECT_NEAR(it->y, y, 1e-9) << name;
    }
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

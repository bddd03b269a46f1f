// The three reference systems, adjusted by an independent least-squares
// package: coordinates to 0.1 mm, m0 to 1e-5 of itself, the ellipses' axes
// to 1 %.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "network/classic_nodal.hpp"
#include "network/rigorous_adjustment.hpp"
#include "network/sheet_text.hpp"
#include "network/system_structure.hpp"
#include "reference_system.hpp"

namespace pelgor {
namespace {

class ReferenceSystem : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceSystem, RigorousAdjustmentMatchesTheReference) {
    const auto reference = testing::loadReferenceSystem(GetParam());
    const auto& expected = reference.expected;
    const AdjustmentWeights weights{expected["sigma_angle"].get<double>(),
                                    expected["sigma_distance"][0].get<double>(),
                                    expected["sigma_distance"][1].get<double>()};
    const auto outcome = adjustSystem(reference.system, weights);
    ASSERT_TRUE(std::holds_alternative<SystemAdjustment>(outcome))
        << std::get<SystemRefusal>(outcome).message;
    const auto& adjusted = std::get<SystemAdjustment>(outcome);

    EXPECT_EQ(adjusted.degreesOfFreedom, expected["dof"].get<int>());
    ASSERT_TRUE(adjusted.m0);
    const double m0 = expected["m0"].get<double>();
    EXPECT_NEAR(*adjusted.m0, m0, 1e-5 * m0);
    const std::map<std::string, M0Test> tests{
        {"pass", M0Test::Pass}, {"above", M0Test::Above}, {"below", M0Test::Below}};
    EXPECT_EQ(adjusted.m0Test, tests.at(expected["m0_test"].get<std::string>()));

    std::map<std::string, const AdjustedStation*> byName;
    for (const auto& point : adjusted.points) {
        byName[point.name] = &point;
    }
    ASSERT_EQ(byName.size(), expected["points"].size());
    for (const auto& want : expected["points"]) {
        const std::string name = want["name"];
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.count(name));
        const AdjustedStation& got = *byName[name];
        EXPECT_NEAR(got.x, want["x"].get<double>(), 1e-4);
        EXPECT_NEAR(got.y, want["y"].get<double>(), 1e-4);
        EXPECT_NEAR(got.mx, want["mx"].get<double>(), 0.01 * want["mx"].get<double>());
        EXPECT_NEAR(got.my, want["my"].get<double>(), 0.01 * want["my"].get<double>());
        EXPECT_NEAR(got.a, want["a"].get<double>(), 0.01 * want["a"].get<double>());
        EXPECT_NEAR(got.b, want["b"].get<double>(), 0.01 * want["b"].get<double>());
        // The direction is loose only where the ellipse is nearly a circle.
        const double roundness = (got.a - got.b) / got.a;
        if (roundness > 0.05) {
            const double turn = std::remainder(got.alpha - want["alpha"].get<double>(), 180.0);
            EXPECT_NEAR(turn, 0.0, 0.5);
        }
    }
    double sum = 0;
    for (const auto& angle : adjusted.angles) {
        sum += angle.r;
    }
    for (const auto& leg : adjusted.legs) {
        sum += leg.r;
    }
    EXPECT_NEAR(sum, adjusted.degreesOfFreedom, 1e-6);
}

// Systems 1 and 2 have a common target at every nodal point: the classic
// method applies and gives the reference's coordinates; system 3 orients a
// nodal point's sheets to different points, and the method says so.
TEST_P(ReferenceSystem, ClassicNodalMethodMatchesTheReferenceWhereItApplies) {
    const auto reference = testing::loadReferenceSystem(GetParam());
    const auto structure = analyseSystem(reference.system);
    ASSERT_TRUE(std::holds_alternative<SystemStructure>(structure));
    const auto outcome = classicNodalMethod(reference.system, std::get<SystemStructure>(structure),
                                            defaultTolerances());
    if (!reference.expected.contains("classic")) {
        ASSERT_TRUE(std::holds_alternative<ClassicNotApplicable>(outcome));
        EXPECT_FALSE(std::get<ClassicNotApplicable>(outcome).reason.empty());
        return;
    }
    ASSERT_TRUE(std::holds_alternative<ClassicNodalMethod>(outcome))
        << std::get<ClassicNotApplicable>(outcome).reason;
    const auto& classic = std::get<ClassicNodalMethod>(outcome);
    std::map<std::string, const ClassicNamedPoint*> byName;
    for (const auto& point : classic.points) {
        byName[point.name] = &point;
    }
    ASSERT_EQ(byName.size(), reference.expected["classic"].size());
    for (const auto& want : reference.expected["classic"]) {
        const std::string name = want["name"];
        SCOPED_TRACE(name);
        ASSERT_TRUE(byName.count(name));
        EXPECT_NEAR(byName[name]->x, want["x"].get<double>(), 1e-4);
        EXPECT_NEAR(byName[name]->y, want["y"].get<double>(), 1e-4);
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, ReferenceSystem,
                         ::testing::Values("system-1", "system-2", "system-3"));

}  // namespace
}  // namespace pelgor

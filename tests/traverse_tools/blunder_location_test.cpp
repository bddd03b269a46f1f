#include "traverse_tools/blunder_location.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "traverse_tools/example_traverse.hpp"
#include "traverse_tools/finding_text.hpp"

namespace pelgor {
namespace {

using BlunderLocation = testing::ExampleTraverse;

TEST_F(BlunderLocation, TheExampleAsMeasuredHasNothingToLocate) {
    const BlunderFinding finding = locateBlunder(computed());
    // The example's figures: f = -24.2", t = 60", fs = 0.0306 m.
    EXPECT_NEAR(finding.angles.misclosure * 3600, -24.2, 0.05);
    EXPECT_DOUBLE_EQ(finding.angles.tolerance, 60);
    EXPECT_NEAR(finding.linear.closing.distance, 0.0306, 0.00005);
    EXPECT_FALSE(finding.angles.outOfTolerance);
    EXPECT_FALSE(finding.linesOutOfTolerance);
    EXPECT_FALSE(finding.angle);
    EXPECT_FALSE(finding.line);
    EXPECT_EQ(findingLines(finding).back(), "Невязки в допуске: грубых ошибок не видно");
}

TEST_F(BlunderLocation, AnAngleOffByOneDegreeIsFoundAtItsPoint) {
    const struct {
        std::size_t point;
        std::string name;
        double change;
    } cases[] = {{0, "pp1111", +1}, {1, "T1", -1}, {3, "T3", +1},
                 {6, "T6", +1},     {7, "T7", -1}, {8, "pp5555", +1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        traverse.angleAt(c.point).degrees += c.change;
        const BlunderFinding finding = locateBlunder(computed());
        EXPECT_TRUE(finding.angles.outOfTolerance);
        ASSERT_TRUE(finding.angle);
        EXPECT_EQ(finding.angle->point, c.point);
        EXPECT_EQ(finding.angle->name, c.name);
        // The size is the misclosure: the blunder plus the example's own -24.2".
        EXPECT_NEAR(finding.angle->size, c.change - 24.2 / 3600, 0.1 / 3600);
        EXPECT_LT(finding.angle->gap, 0.1);
        EXPECT_FALSE(finding.line);
        EXPECT_NE(findingLines(finding).back().find("на пункте " + c.name + ": измеренный угол " +
                                                    (c.change > 0 ? "больше" : "меньше")),
                  std::string::npos)
            << findingLines(finding).back();
    }
}

TEST_F(BlunderLocation, ADistanceOffByHalfAMetreNamesItsLegFirst) {
    const struct {
        std::size_t leg;
        std::string name;
        double change;
    } cases[] = {{0, "pp1111 - T1", +0.5},
                 {1, "T1 - T2", -0.5},
                 {3, "T3 - T4", +0.5},
                 {5, "T5 - T6", +0.5},
                 {7, "T7 - pp5555", -0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        traverse.distanceOf(c.leg) += c.change;
        const BlunderFinding finding = locateBlunder(computed());
        EXPECT_FALSE(finding.angles.outOfTolerance);
        EXPECT_TRUE(finding.linesOutOfTolerance);
        EXPECT_FALSE(finding.angle);
        ASSERT_TRUE(finding.line);
        ASSERT_FALSE(finding.line->legs.empty());
        EXPECT_EQ(finding.line->legs.front(), c.leg);
        EXPECT_EQ(finding.line->legNames.front(), c.name);
        EXPECT_EQ(finding.line->tooLong, c.change > 0);
        EXPECT_NEAR(finding.line->size, 0.5, 0.04);
    }
}

TEST(LineBlunderLocation, ParallelLegsAreNamedTogether) {
    // North 100 m, east 100 m, north 100 m: the first and last legs run alike,
    // so a wrong length of either is seen the same way.
    Traverse traverse;
    traverse.startOrientation = {"O", -100, 0, 0};
    traverse.start = {"A", 0, 0, 0};
    traverse.end = {"E", 200, 100, 0};
    traverse.endOrientation = {"F", 300, 100, 0};
    traverse.startAngle = {180, 0, 0};
    traverse.firstDistance = 100;
    traverse.stations = {{"      S1", "S1", {270, 0, 0}, 100},
                         {"      S2", "S2", {90, 0, 0}, 100.5}};
    traverse.endAngle = {180, 0, 0};

    const BlunderFinding finding =
        locateBlunder(*adjustByCompassRule(traverse, defaultTolerances()));
    EXPECT_NEAR(finding.angles.misclosure, 0, 1e-9);
    ASSERT_TRUE(finding.line);
    EXPECT_EQ(finding.line->legNames, (std::vector<std::string>{"A - S1", "S2 - E"}));
    EXPECT_TRUE(finding.line->tooLong);
    EXPECT_NEAR(finding.line->size, 0.5, 0.001);
    EXPECT_NE(findingLines(finding).back().find("в одной из линий A - S1, S2 - E"),
              std::string::npos)
        << findingLines(finding).back();
}

TEST(FolderTraverse, StopsOnWhatIsMissingOrNotComputable) {
    testing::TempFolder folder;
    testing::writeNormalExample(folder);
    // The stop's message, or what the reading gave instead.
    const auto message = [&] {
        const auto computed = computeFolderTraverse(folder.path(), defaultTolerances());
        const auto* stop = std::get_if<Stop>(&computed);
        return stop != nullptr ? stop->message : std::string("no stop");
    };
    EXPECT_EQ(message(), "no stop");
    folder.write("Obcat.txt", "     1\r\n  pp2222    593951.780 2325309.070  205.321\r\n");
    EXPECT_NE(message().find("\"pp1111\" в каталоге не найден"), std::string::npos) << message();
    // A sheet as typed, not yet in its normal layout, asks for a computation.
    testing::writeNormalExample(folder);
    folder.write("Thdat.txt", "pp2222\r\n\r\npp1111 56 25 48.1\r\n125.122\r\n");
    EXPECT_NE(message().find("Выполните вычисление"), std::string::npos) << message();
    EXPECT_EQ(message().find("Выполните вычисление"), message().rfind("Выполните вычисление"))
        << message();
    std::filesystem::remove(folder / "Thdat.txt");
    EXPECT_EQ(message(), "В каталоге нет файла Thdat.txt");
}

}  // namespace
}  // namespace pelgor

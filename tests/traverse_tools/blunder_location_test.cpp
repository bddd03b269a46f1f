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

using testing::TempFolder;

class BlunderLocation : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::writeComputedExample(folder);
        record = readTraverseRecord(folder.path());
    }

    // The measured angle at traverse point `point` (0 the start point).
    MeasuredAngle& angleAt(std::size_t point) {
        if (point == 0) {
            return record.sheet.startAngle;
        }
        if (point > record.sheet.stations.size()) {
            return record.sheet.endAngle;
        }
        return record.sheet.stations[point - 1].angle;
    }

    double& distanceOf(std::size_t leg) {
        return leg == 0 ? record.sheet.firstDistance : record.sheet.stations[leg - 1].distance;
    }

    TempFolder folder;
    TraverseRecord record;
};

TEST_F(BlunderLocation, TheExampleAsMeasuredHasNothingToLocate) {
    const BlunderFinding finding = locateBlunder(record, {});
    // The example's figures: f = -24.2", t = 60", fs = 0.0306 m.
    EXPECT_NEAR(finding.angularMisclosure * 3600, -24.2, 0.05);
    EXPECT_DOUBLE_EQ(finding.angularTolerance, 60);
    EXPECT_NEAR(finding.linear.closing.distance, 0.0306, 0.00005);
    EXPECT_FALSE(finding.anglesOutOfTolerance);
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
        angleAt(c.point).degrees += c.change;
        const BlunderFinding finding = locateBlunder(record, {});
        EXPECT_TRUE(finding.anglesOutOfTolerance);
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
        distanceOf(c.leg) += c.change;
        const BlunderFinding finding = locateBlunder(record, {});
        EXPECT_FALSE(finding.anglesOutOfTolerance);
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
    TraverseRecord record;
    record.startOrientation = {"O", -100, 0, 0};
    record.start = {"A", 0, 0, 0};
    record.end = {"E", 200, 100, 0};
    record.endOrientation = {"F", 300, 100, 0};
    record.sheet.start = "A";
    record.sheet.end = "E";
    record.sheet.startAngle = {180, 0, 0};
    record.sheet.firstDistance = 100;
    record.sheet.stations = {{"      S1", {270, 0, 0}, 100}, {"      S2", {90, 0, 0}, 100.5}};
    record.sheet.endAngle = {180, 0, 0};

    const BlunderFinding finding = locateBlunder(record, {});
    EXPECT_NEAR(finding.angularMisclosure, 0, 1e-9);
    ASSERT_TRUE(finding.line);
    EXPECT_EQ(finding.line->legNames, (std::vector<std::string>{"A - S1", "S2 - E"}));
    EXPECT_TRUE(finding.line->tooLong);
    EXPECT_NEAR(finding.line->size, 0.5, 1e-9);
    EXPECT_NE(findingLines(finding).back().find("в одной из линий A - S1, S2 - E"),
              std::string::npos)
        << findingLines(finding).back();
}

TEST(TraverseRecordReading, NamesWhatIsMissing) {
    TempFolder folder;
    testing::writeComputedExample(folder);
    std::filesystem::remove(folder / "Pelgor.txt");
    EXPECT_THROW(readTraverseRecord(folder.path()), IoError);
    folder.write("Pelgor.txt", "         2\r\n      T1    1.0   2.0     0.000\r\n");
    EXPECT_THROW(readTraverseRecord(folder.path()), IoError);
    folder.write("Pelgor.txt", testing::ExampleResult);
    folder.write("Obcat.txt", "     1\r\n  pp2222    593951.780 2325309.070  205.321\r\n");
    try {
        readTraverseRecord(folder.path());
        FAIL() << "a missing control point must be reported";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("pp1111"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace pelgor

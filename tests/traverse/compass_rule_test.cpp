#include "traverse/compass_rule.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace pelgor {
namespace {

// A traverse running due north from A (0, 0) through S1 and S2 to E (300, 0),
// oriented by O behind A and F beyond E: every angle 180°, every leg 100 m.
Traverse straightNorth() {
    Traverse t;
    t.startOrientation = {"O", -100, 0, 0};
    t.start = {"A", 0, 0, 0};
    t.startAngle = {180, 0, 0};
    t.firstDistance = 100;
    t.stations = {{"      S1", "S1", {180, 0, 0}, 100}, {"      S2", "S2", {180, 0, 0}, 100}};
    t.end = {"E", 300, 0, 0};
    t.endAngle = {180, 0, 0};
    t.endOrientation = {"F", 400, 0, 0};
    return t;
}

Tolerances tolerances() {
    return {20, 0.10, 3000};
}

TEST(CompassRule, AnExactTraverseClosesWithoutCorrections) {
    const auto computed = adjustByCompassRule(straightNorth(), tolerances());
    ASSERT_TRUE(computed);
    EXPECT_DOUBLE_EQ(computed->angular.angles.misclosure, 0);
    EXPECT_DOUBLE_EQ(computed->angular.angles.tolerance, 40);  // 20" times sqrt(4)
    EXPECT_NEAR(computed->increments.linear.closing.distance, 0, 1e-9);
    EXPECT_DOUBLE_EQ(computed->increments.walk.length, 300);
    const auto stations = adjustedStations(computed->traverse, computed->adjustment.walk);
    ASSERT_EQ(stations.size(), 2u);
    EXPECT_EQ(stations[0].name, "      S1");  // as stored, for the result file
    EXPECT_NEAR(stations[0].x, 100, 1e-9);
    EXPECT_NEAR(stations[1].x, 200, 1e-9);
    EXPECT_NEAR(stations[1].y, 0, 1e-9);
}

TEST(CompassRule, AnAngleErrorIsSpreadOverEveryAngleAndTheLinesOverTheLegs) {
    Traverse t = straightNorth();
    t.stations[0].angle.seconds = 36;  // 36" too much at S1
    t.stations[1].distance = 100.06;   // 6 cm too long
    const auto computed = adjustByCompassRule(t, tolerances());
    ASSERT_TRUE(computed);
    // Stage 1: f is the angle error, within its tolerance of 40".
    EXPECT_NEAR(computed->angular.angles.misclosure * 3600, 36, 1e-7);
    EXPECT_FALSE(computed->angular.angles.outOfTolerance);
    // c = -f / n, the same for all four angles: stage 2 closes the direction.
    EXPECT_NEAR(computed->corrections.angle * 3600, -9, 1e-7);
    const StageResult& increments = computed->increments;
    EXPECT_NEAR(angularMisclosure(increments.walk.closingDirection, increments.given.direction), 0,
                1e-9);
    EXPECT_NEAR(increments.linear.fx, 0.06, 1e-4);
    EXPECT_DOUBLE_EQ(increments.linear.absolute, 0.06);
    EXPECT_FALSE(increments.linesOutOfTolerance);
    // kx, ky distribute -fx, -fy in proportion to the legs.
    EXPECT_DOUBLE_EQ(computed->corrections.kx, -increments.linear.fx / increments.walk.length);
    EXPECT_DOUBLE_EQ(computed->corrections.ky, -increments.linear.fy / increments.walk.length);
    // Stage 3 reaches the catalogue end point; it repeats the stage-2 figures.
    EXPECT_NEAR(computed->adjustment.checkedClosing, 0, 1e-9);
    EXPECT_NEAR(computed->adjustment.walk.end.x, 300, 1e-9);
    EXPECT_DOUBLE_EQ(computed->adjustment.linear.fx, increments.linear.fx);
    EXPECT_DOUBLE_EQ(computed->adjustment.angles.misclosure, computed->angular.angles.misclosure);
}

TEST(CompassRule, ChecksThatFailAreMarked) {
    Traverse t = straightNorth();
    t.startAngle.minutes = 1;  // 60" > 40"
    t.firstDistance = 100.5;
    const auto computed = adjustByCompassRule(t, tolerances());
    ASSERT_TRUE(computed);
    for (const StageResult* stage :
         {&computed->angular, &computed->increments, &computed->adjustment}) {
        EXPECT_TRUE(stage->angles.outOfTolerance);
    }
    EXPECT_TRUE(computed->increments.linesOutOfTolerance);
    EXPECT_FALSE(computed->adjustment.linesOutOfTolerance);  // closed by the adjustment
}

TEST(CompassRule, ATraverseWithoutLengthHasNoIncrementCorrections) {
    Traverse t = straightNorth();
    t.stations.clear();
    t.firstDistance = 0;
    t.end = t.start;
    EXPECT_FALSE(adjustByCompassRule(t, tolerances()));
}

TEST(TraverseWalk, TheReversedTraverseWalksBackToTheStart) {
    Traverse t = straightNorth();
    t.stations[0].angle = {270, 0, 0};  // east at S1
    t.stations[1].angle = {90, 0, 0};   // north again at S2
    t.end = {"E", 200, 100, 0};
    t.endOrientation = {"F", 300, 100, 0};
    const Walk forward = walkTraverse(t, {});
    EXPECT_NEAR(forward.end.x, 200, 1e-9);
    EXPECT_NEAR(forward.end.y, 100, 1e-9);
    const Walk back = walkTraverse(reversed(t), {});
    EXPECT_NEAR(back.end.x, 0, 1e-9);
    EXPECT_NEAR(back.end.y, 0, 1e-9);
    ASSERT_EQ(back.legs.size(), 3u);
    EXPECT_NEAR(back.legs[1].from.x, 100, 1e-9);  // S2
    EXPECT_NEAR(back.legs[1].from.y, 100, 1e-9);
    // Its closing direction points at the start orientation point: due south.
    EXPECT_NEAR(back.closingDirection, 180, 1e-9);
}

TEST(Tolerances, TheDefaultsAreTheFieldsTexts) {
    const Tolerances defaults = defaultTolerances();
    EXPECT_DOUBLE_EQ(defaults.angularFactor, 20);
    EXPECT_DOUBLE_EQ(defaults.absolute, 0.10);
    EXPECT_DOUBLE_EQ(defaults.relativeDenominator, 3000);
}

}  // namespace
}  // namespace pelgor

namespace pelgor {
namespace {

// A closed square walked clockwise from A (0, 0): east to S1, south to S2,
// west to S3 and north back to A, 100 m a side, oriented by O due south of
// A. Every left angle is 270° (exterior: 180°(N + 2) with N = 4).
Traverse square() {
    Traverse t;
    t.kind.end = EndKind::Closed;
    t.startOrientation = {"O", -100, 0, 0};
    t.start = {"A", 0, 0, 0};
    t.startAngle = {270, 0, 0};
    t.firstDistance = 100;
    for (const char* name : {"S1", "S2", "S3"}) {
        t.stations.push_back({std::string("      ") + name, name, {270, 0, 0}, 100});
    }
    t.end = t.start;
    t.endAngle = {270, 0, 0};
    return t;
}

TEST(ClosedPolygon, ThePolygonsMisclosureGoesToItsAnglesInTenthsNotToTheAdjoiningOne) {
    Traverse t = square();
    t.stations[1].angle.seconds = 12.3;
    const auto computed = adjustByCompassRule(t, {20, 0.10, 3000});
    ASSERT_TRUE(computed);
    EXPECT_NEAR(computed->angular.angles.misclosure * 3600, 12.3, 1e-7);
    EXPECT_DOUBLE_EQ(computed->angular.angles.tolerance, 40);  // 20" times sqrt(N = 4)
    const std::vector<double> expected = {0, -3.1, -3.1, -3.1, -3.0};
    ASSERT_EQ(computed->corrections.perAngle.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(computed->corrections.perAngle[i] * 3600, expected[i], 1e-9) << "point " << i;
    }
    // The first side keeps the direction the adjoining angle gives it.
    EXPECT_DOUBLE_EQ(computed->adjustment.walk.legs[0].leg.direction, 90);
    EXPECT_NEAR(computed->increments.walk.closingDirection, 90, 1e-9);
    // The compass rule brings the walk back onto A.
    EXPECT_NEAR(computed->adjustment.walk.end.x, 0, 1e-9);
    EXPECT_NEAR(computed->adjustment.walk.end.y, 0, 1e-9);
    EXPECT_NEAR(computed->increments.linear.theoreticalDx, 0, 1e-12);
}

TEST(ClosedPolygon, TheToleranceCountsThePolygonsAnglesOnly) {
    // 42": beyond 20" x sqrt(4) = 40", within 20" x sqrt(5) = 44.7".
    Traverse t = square();
    t.endAngle.seconds = 42;
    const auto computed = adjustByCompassRule(t, {20, 0.10, 3000});
    ASSERT_TRUE(computed);
    EXPECT_TRUE(computed->angular.angles.outOfTolerance);
    t.endAngle.seconds = 38;
    EXPECT_FALSE(adjustByCompassRule(t, {20, 0.10, 3000})->angular.angles.outOfTolerance);
}

}  // namespace
}  // namespace pelgor

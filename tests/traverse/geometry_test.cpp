/*
 * Checks the plane geometry helpers against hand-computed figures: distance and direction between
 * two points, the step from a point along a leg, the split of degrees into parts, and the
 * direction rule for a traverse's end. Throughout, x runs north and y east, and directions are
 * degrees clockwise from north. The cases pin down exact axis directions, a single reduction by
 * 360° and seconds that are not carried.
 */
#include "traverse/geometry.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/number_format.hpp"

namespace pelgor {
namespace {

struct InverseCase {
    const char* name;
    double dx;
    double dy;
    double distance;
    double direction;
};

TEST(InverseProblem, DecidesAxisDirectionsExactlyAndUsesAtanOtherwise) {
    const InverseCase cases[] = {
        {"coincident_points", 0, 0, 0, 0},
        {"due_north", 5, 0, 5, 0},
        {"due_south", -5, 0, 5, 180},
        {"due_east", 0, 7, 7, 90},
        {"due_west", 0, -7, 7, 270},
        {"fourth_quadrant", 3, -4, 5, 306.869897646},
        {"second_quadrant", -3, 4, 5, 126.869897646},
        {"third_quadrant", -3, -4, 5, 233.130102354},
        {"first_quadrant", 3, 4, 5, 53.130102354},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The offset start point makes sure that coordinate differences alone count: (3, -4) must
        // give 5 and 360° − 53.13° = 306.87° from (1000, 2000) as well.
        const Bearing b = InverseProblem(1000, 2000, 1000 + c.dx, 2000 + c.dy);
        EXPECT_DOUBLE_EQ(b.distance, c.distance);
        EXPECT_NEAR(b.direction, c.direction, 1e-9);
        EXPECT_GE(b.direction, 0);
        EXPECT_LT(b.direction, 360);
    }
}

TEST(InverseProblem, SplitsItsDirection) {
    const Bearing b = InverseProblem(0, 0, 3, -4);  // 306° 52′ 11.6″
    EXPECT_EQ(b.split.degrees, 306);
    EXPECT_EQ(b.split.minutes, 52);
    EXPECT_NEAR(b.split.seconds, 11.63, 0.01);
}

TEST(ComputeLeg, ReducesTheBackDirectionAndTheSumOnlyOnce) {
    // The angle is zero, so 400° comes down to 40° by taking off 360° once.
    const Leg fromLargeBack = ComputeLeg(0, 0, 400, 0, 0, 0, 10);
    EXPECT_DOUBLE_EQ(fromLargeBack.direction, 40);

    // 300° and 59° 59′ 60″ add up to 360°, which is kept and not turned into 0°; a sum above it is
    // reduced, as 370.5° to 10.5° below.
    const Leg full = ComputeLeg(0, 0, 300, 59, 59, 60, 10);  // exactly 360
    EXPECT_EQ(full.direction, 360);
    EXPECT_EQ(full.split.degrees, 360);
    EXPECT_EQ(full.split.minutes, 0);
    EXPECT_EQ(full.split.seconds, 0);

    const Leg wrapped = ComputeLeg(0, 0, 350, 20, 30, 0, 10);
    EXPECT_DOUBLE_EQ(wrapped.direction, 10.5);
}

TEST(ComputeLeg, StepsAlongTheDirectionClockwiseFromNorth) {
    const Leg east = ComputeLeg(100, 200, 0, 90, 0, 0, 10);
    EXPECT_NEAR(east.dx, 0, 1e-12);
    EXPECT_DOUBLE_EQ(east.dy, 10);
    EXPECT_NEAR(east.x2, 100, 1e-12);
    EXPECT_DOUBLE_EQ(east.y2, 210);

    // 30° from north: dX = S·cos 30°, dY = S·sin 30°.
    const Leg leg = ComputeLeg(100, 200, 10, 20, 0, 0, 2);
    EXPECT_NEAR(leg.dx, 1.7320508075688772, 1e-12);
    EXPECT_NEAR(leg.dy, 1.0, 1e-12);
    EXPECT_NEAR(leg.x2, 101.7320508075688772, 1e-12);
    EXPECT_NEAR(leg.y2, 201.0, 1e-12);
}

TEST(SplitDegrees, KeepsTheSignInEveryPartAndMakesNoCarry) {
    const DegMinSec half = SplitDegrees(123.5);
    EXPECT_EQ(half.degrees, 123);
    EXPECT_EQ(half.minutes, 30);
    EXPECT_NEAR(half.seconds, 0, 1e-9);

    // −0.0123 · 3600 = −44.28″. Degrees and minutes come out as 0 here, so the seconds alone carry
    // the sign.
    const DegMinSec small = SplitDegrees(-0.0123);
    EXPECT_EQ(small.degrees, 0);
    EXPECT_EQ(small.minutes, 0);
    EXPECT_NEAR(small.seconds, -44.28, 1e-9);

    const DegMinSec negative = SplitDegrees(-1.5);
    EXPECT_EQ(negative.degrees, -1);
    EXPECT_EQ(negative.minutes, -30);

    // 10.99999° prints as 10 59 60.0: the seconds are not carried.
    const DegMinSec noCarry = SplitDegrees(10.99999);
    EXPECT_EQ(noCarry.degrees, 10);
    EXPECT_EQ(noCarry.minutes, 59);
    EXPECT_NEAR(noCarry.seconds, 59.964, 1e-6);
    EXPECT_EQ(formatFixed(noCarry.minutes, 0), "59");
    EXPECT_EQ(formatFixed(noCarry.seconds, 1), "60.0");
}

TEST(ForwardDirection, IsTheClosingDirectionRuleWithoutALeg) {
    EXPECT_DOUBLE_EQ(ForwardDirection(540, 180, 0, 0), 360);  // 540 − 360 + 180 stays 360
    // 270° + 180° + 1′ 52.5″ = 450.03125°, less 360°.
    EXPECT_DOUBLE_EQ(ForwardDirection(270, 180, 1, 52.5), 90.03125);
}

}  // namespace
}  // namespace pelgor

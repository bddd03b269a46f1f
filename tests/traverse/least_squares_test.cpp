/*
 * Checks the least-squares adjustment through properties of its result rather than stored figures:
 * exact input gives no residuals, scaled sigmas scale the outcome predictably, a planted blunder
 * is found, and bad input is refused with its cause. The tests build exact observations from known
 * points, disturb them by noise that repeats from run to run or by one deliberate change, and
 * adjust. Tests that expect numbers unpack the outcome through a helper that reports a refusal as
 * a failure; the refusal tests examine the outcome directly.
 */
#include "traverse/least_squares.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "traverse/traverse_through.hpp"

namespace pelgor {
namespace {

using testing::bentTraversePoints;
using testing::traverseThrough;

LeastSquaresAdjustment adjusted(const AdjustmentOutcome& outcome) {
    // GoogleTest's fatal assertions need a void function, so a refusal is recorded with
    // ADD_FAILURE and an empty adjustment is returned. The calling test then goes on, and its size
    // assertions stop it before it indexes empty lists where it has them.
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        ADD_FAILURE() << refusal->message;
        return {};
    }
    return std::get<LeastSquaresAdjustment>(outcome);
}

// The group's observations with their w, for a failure message.
std::string groupText(const LeastSquaresAdjustment& result) {
    std::string text;
    for (const ObservationRef& o : result.blunder.group) {
        // The cast to the base gives both branches of the conditional one type, so angles and legs
        // can be read through the same reference.
        const AdjustedObservation& observation =
            o.kind == ObservationRef::Angle
                ? static_cast<const AdjustedObservation&>(result.angles[o.index])
                : result.legs[o.index];
        text += (o.kind == ObservationRef::Angle ? " angle " : " leg ") + std::to_string(o.index) +
                " w=" + std::to_string(observation.w);
    }
    return text;
}

// A repeatable noise of about `size` from the observation's index.
double noise(std::size_t i, double size) {
    // The fractional part lies in [0, 1) and is stretched to [-1, 1) before scaling. For size 6,
    // index 0 gives 6 · (0.3 · 2 − 1) = −2.4 and index 1 gives about 5.02, so neighbouring
    // observations get quite different errors without a random generator.
    return size * (std::fmod(i * 0.6180339887 + 0.3, 1.0) * 2 - 1);
}

TEST(LeastSquares, DefaultWeightsComeFromTheTolerances) {
    const AdjustmentWeights weights = defaultWeights(defaultTolerances());
    EXPECT_DOUBLE_EQ(weights.angle, 10);
    EXPECT_DOUBLE_EQ(weights.distanceA, 0);
    // The expected value is a rounded repeating decimal, hence the tolerance here while the other
    // figures are compared as doubles.
    EXPECT_NEAR(weights.distancePpm, 166.6667, 1e-4);
    EXPECT_DOUBLE_EQ(defaultWeights({30, 0.1, 5000}).distancePpm, 100);
}

TEST(LeastSquares, ExactObservationsHaveNoResiduals) {
    const Traverse traverse = traverseThrough(bentTraversePoints(8));
    const auto result = adjusted(adjustByLeastSquares(traverse, {5, 2, 2}));
    EXPECT_NEAR(result.m0, 0, 1e-6);
    EXPECT_EQ(result.verdict, M0Verdict::Below);
    for (const auto& angle : result.angles) {
        EXPECT_NEAR(angle.v, 0, 1e-6);
    }
    for (const auto& leg : result.legs) {
        EXPECT_NEAR(leg.v, 0, 1e-8);
    }
    const auto points = bentTraversePoints(8);
    ASSERT_EQ(result.stations.size(), 8u);
    for (std::size_t s = 0; s < result.stations.size(); ++s) {
        // The point list opens with the start orientation point and the start point, so station s
        // is point s + 2. For 8 stations there are 12 points, and the last two are the end point
        // and its orientation point.
        EXPECT_NEAR(result.stations[s].x, points[s + 2].x, 1e-8);
        EXPECT_NEAR(result.stations[s].y, points[s + 2].y, 1e-8);
        // The compass rule has nothing to spread either.
        EXPECT_NEAR(result.stations[s].dx, 0, 1e-8);
        EXPECT_GT(result.stations[s].b, 0);
        EXPECT_GE(result.stations[s].a, result.stations[s].b);
        // The range is half open, so 0 and 180 cannot both stand for the same direction.
        EXPECT_GE(result.stations[s].alpha, 0);
        EXPECT_LT(result.stations[s].alpha, 180);
    }
    EXPECT_FALSE(result.blunder.suspected);
}

TEST(LeastSquares, DoublingEverySigmaDoublesTheStandardDeviationsOnly) {
    Traverse traverse = traverseThrough(bentTraversePoints(6));
    // There are two more angles than stations but one more leg, so the leg index is clamped. With
    // 6 stations j runs from 0 to 7, and the last leg, index 6, takes noise twice. That does no
    // harm here, as both adjustments use the same disturbed traverse.
    for (std::size_t j = 0; j < traverse.stations.size() + 2; ++j) {
        traverse.angleAt(j).seconds += noise(j, 6);
        traverse.distanceOf(std::min(j, traverse.stations.size())) += noise(j + 50, 0.004);
    }
    const auto once = adjusted(adjustByLeastSquares(traverse, {5, 2, 3}));
    const auto twice = adjusted(adjustByLeastSquares(traverse, {10, 4, 6}));
    EXPECT_NEAR(twice.m0, once.m0 / 2, 1e-9 * once.m0);
    // Guards the comparison above: with m0 near zero, halving it would prove nothing.
    EXPECT_GT(once.m0, 0.1);
    for (std::size_t s = 0; s < once.stations.size(); ++s) {
        const auto& a = once.stations[s];
        const auto& b = twice.stations[s];
        // A common factor on all sigmas leaves the ratios of the weights alone, so the adjusted
        // coordinates must not move.
        EXPECT_NEAR(b.x, a.x, 1e-9);
        EXPECT_NEAR(b.y, a.y, 1e-9);
        // Doubling holds only while these figures follow from the given sigmas alone. Were they
        // multiplied by m0 as well, its halving would cancel the doubling.
        EXPECT_NEAR(b.mx, 2 * a.mx, 1e-9 * a.mx);
        EXPECT_NEAR(b.my, 2 * a.my, 1e-9 * a.my);
        EXPECT_NEAR(b.alpha, a.alpha, 1e-6);
    }
    for (std::size_t i = 0; i < once.angles.size(); ++i) {
        EXPECT_NEAR(twice.angles[i].r, once.angles[i].r, 1e-9);
        EXPECT_NEAR(twice.angles[i].w, once.angles[i].w / 2, 1e-6);
    }
}

// σβ = 5″, σs = 2 mm + 2 mm/km, a little noise everywhere and one blunder.
// A middle angle of a bent traverse is checked least (its r is small): 1′
// there stays below 3.29 but still tops the list.
struct BlunderCase {
    const char* name;
    // With the 14 stations used here, angles run from 0 to 15 and legs from 0 to 14, both counted
    // from the start.
    ObservationRef observation;
    // Whether the blunder must be reported as suspected. When false, the observation must still be
    // in the group.
    bool flagged;
};

class Blunder : public ::testing::TestWithParam<BlunderCase> {};

TEST_P(Blunder, LandsInTheNamedGroup) {
    const ObservationRef blundered = GetParam().observation;
    Traverse traverse = traverseThrough(bentTraversePoints(14));
    for (std::size_t j = 0; j < traverse.stations.size() + 2; ++j) {
        traverse.angleAt(j).seconds += noise(j, 4);
    }
    // Legs have a loop of their own, so each takes noise once; the offset of 100 draws other
    // values than the angles got.
    for (std::size_t i = 0; i < traverse.stations.size() + 1; ++i) {
        traverse.distanceOf(i) += noise(i + 100, 0.002);
    }
    if (blundered.kind == ObservationRef::Angle) {
        // One minute is 60″, twelve times the angle sigma of 5″. The 0.5 m below is far larger in
        // proportion: leg 7 is about 151 m long, so its sigma is 2 + 2 · 0.151 ≈ 2.3 mm.
        traverse.angleAt(blundered.index).minutes += 1;
    } else {
        traverse.distanceOf(blundered.index) += 0.5;
    }
    const auto result = adjusted(adjustByLeastSquares(traverse, {5, 2, 2}));
    EXPECT_EQ(result.blunder.suspected, GetParam().flagged) << result.blunder.largest;
    if (GetParam().flagged) {
        EXPECT_EQ(result.verdict, M0Verdict::Above);
    }
    const auto& group = result.blunder.group;
    EXPECT_NE(std::find(group.begin(), group.end(), blundered), group.end()) << groupText(result);
    // Only the blunder's neighbours, which the traverse cannot tell from it,
    // share its group; a leg whose direction is its own stands alone.
    for (const ObservationRef& member : group) {
        EXPECT_EQ(member.kind, blundered.kind) << groupText(result);
        if (blundered.kind == ObservationRef::Angle) {
            // Taking the smaller index from the larger avoids a negative difference, which would
            // wrap in an unsigned type. For a blunder in angle 8, members 6 to 10 are accepted.
            EXPECT_LE(
                std::max(member.index, blundered.index) - std::min(member.index, blundered.index),
                2u)
                << groupText(result);
        } else {
            EXPECT_EQ(member.index, blundered.index) << groupText(result);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    OneObservation, Blunder,
    ::testing::Values(
        BlunderCase{"angle_near_the_start", {ObservationRef::Angle, 2}, true},
        BlunderCase{"angle_in_the_middle", {ObservationRef::Angle, 8}, false},
        BlunderCase{"angle_near_the_end", {ObservationRef::Angle, 13}, true},
        BlunderCase{"leg_of_its_own_direction", {ObservationRef::Leg, testing::OddLeg}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LeastSquares, NoStationsStillAdjustsTheTwoAnglesAndTheLeg) {
    // Four points leave no room for a station: they are the start orientation point, the start,
    // the end and the end orientation point.
    Traverse traverse = traverseThrough({{-100, 0}, {0, 0}, {100, 30}, {200, 30}});
    traverse.startAngle.seconds += 5;
    const auto result = adjusted(adjustByLeastSquares(traverse, {5, 2, 2}));
    EXPECT_TRUE(result.stations.empty());
    EXPECT_FALSE(result.weakest);
    EXPECT_EQ(result.angles.size(), 2u);
    ASSERT_EQ(result.legs.size(), 1u);
    // Three observations face three conditions, so nothing is left over and the sum of 3 means
    // that each is fully checked.
    EXPECT_NEAR(result.angles[0].r + result.angles[1].r + result.legs[0].r, 3, 1e-9);
}

struct RefusalCase {
    const char* name;
    // A plain function pointer suffices because the lambdas below capture nothing. It may change
    // the traverse, the weights or both before the adjustment.
    void (*spoil)(Traverse&, AdjustmentWeights&);
    const char* message;  // a part of the message that names the cause
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesItsCauseAndGivesNoNumbers) {
    // The traverse and weights are sound until spoiled, so a refusal can be put down to the one
    // change made by the case.
    Traverse traverse = traverseThrough(bentTraversePoints(4));
    AdjustmentWeights weights{5, 2, 2};
    GetParam().spoil(traverse, weights);
    const auto outcome = adjustByLeastSquares(traverse, weights);
    ASSERT_TRUE(std::holds_alternative<AdjustmentRefusal>(outcome));
    EXPECT_NE(std::get<AdjustmentRefusal>(outcome).message.find(GetParam().message),
              std::string::npos)
        << std::get<AdjustmentRefusal>(outcome).message;
}

// A NaN makes every ordered comparison false, so a check written as "not above zero" and one
// written as "zero or less" treat it differently; the NaN cases hold the code to refusing it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Input, Refusal,
    ::testing::Values(
        RefusalCase{"angle_sigma_zero", [](Traverse&, AdjustmentWeights& w) { w.angle = 0; },
                    "СКО измерения углов должна быть больше 0 (задано 0″)"},
        RefusalCase{"angle_sigma_negative", [](Traverse&, AdjustmentWeights& w) { w.angle = -3; },
                    "(задано -3″)"},
        RefusalCase{"angle_sigma_nan", [](Traverse&, AdjustmentWeights& w) { w.angle = NaN; },
                    "СКО измерения углов"},
        RefusalCase{"leg_of_length_zero_without_a_constant_part",
                    [](Traverse& t, AdjustmentWeights& w) {
                        // Both parts of the sigma must vanish: with no constant part and a length
                        // of 0 the sum is 0 + 2 · 0 = 0 mm, which would leave the weight infinite.
                        // Station index 1 is S2, and its distance leads to S3.
                        w.distanceA = 0;
                        t.stations[1].distance = 0;
                    },
                    "СКО линии S2 – S3 длиной 0 м равна 0 мм"},
        RefusalCase{"distance_sigma_nan",
                    [](Traverse&, AdjustmentWeights& w) { w.distancePpm = NaN; },
                    "СКО измерения линий задана не числом"},
        RefusalCase{"angle_nan",
                    [](Traverse& t, AdjustmentWeights&) { t.stations[2].angle.seconds = NaN; },
                    "Угол в точке S3 — не число"},
        RefusalCase{"distance_infinite",
                    [](Traverse& t, AdjustmentWeights&) {
                        t.firstDistance = std::numeric_limits<double>::infinity();
                    },
                    "Длина линии A – S1 — не число"},
        RefusalCase{"control_point_nan",
                    [](Traverse& t, AdjustmentWeights&) { t.endOrientation.y = NaN; },
                    "Координаты пункта F — не числа"},
        RefusalCase{"traverse_without_length",
                    [](Traverse& t, AdjustmentWeights&) {
                        // The constant part of 2 mm keeps the leg's sigma above zero, so the case
                        // gets past that check. With start and end in one place the angles have no
                        // lever arm and the single leg acts in one direction, which cannot satisfy
                        // three independent conditions.
                        t.stations.clear();
                        t.firstDistance = 0;
                        t.end.x = t.start.x;
                        t.end.y = t.start.y;
                    },
                    "Условия хода вырождены"},
        RefusalCase{"end_point_out_of_reach",
                    [](Traverse& t, AdjustmentWeights&) {
                        // Moving both end points together keeps the closing direction, so only the
                        // position is out of reach: five legs of at most 280 m cannot span 10,000
                        // km.
                        t.end.x += 1e7;
                        t.endOrientation.x += 1e7;
                    },
                    "не сходится"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelgor

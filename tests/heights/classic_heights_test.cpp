#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "heights/classic_heights.hpp"
#include "heights/leg_difference.hpp"

namespace pelgor {
namespace {

HeightObservation difference(double h) {
    HeightObservation observation;
    observation.measure = HeightMeasure::Difference;
    observation.difference = h;
    return observation;
}

HeightObservation verticalAngle(bool negative, double d, double m, double s, double i, double v) {
    HeightObservation observation;
    observation.negative = negative;
    observation.degrees = d;
    observation.minutes = m;
    observation.seconds = s;
    observation.instrumentHeight = i;
    observation.targetHeight = v;
    return observation;
}

const ClassicHeights& computed(const OrStop<ClassicHeights>& result) {
    if (const auto* stop = std::get_if<Stop>(&result)) {
        ADD_FAILURE() << stop->message;
    }
    return std::get<ClassicHeights>(result);
}

// "Ведомость увязки превышений высотно-теодолитного хода" of a course page
// (topuch.com, таблица 3): legs in hectometres there, here in metres;
// printed to 0.01 m with halves up.
TEST(ClassicHeights, ReproducesAPublishedHeightTraverse) {
    const std::vector<double> lengths{300, 260, 240, 270, 190, 240};
    const std::vector<std::pair<double, double>> measured{
        {5.28, -5.35}, {-4.17, 4.13}, {-0.30, 0.26}, {0.90, -0.92}, {6.87, -6.92}, {-3.24, 3.28}};
    HeightTraverseInput input;
    input.lengths = lengths;
    for (const auto& [forward, backward] : measured) {
        input.legs.push_back({difference(forward), difference(backward)});
    }
    input.startHeight = 108.11;
    input.endHeight = 113.40;
    input.decimals = 2;
    const auto result = classicHeights(input);
    const ClassicHeights& heights = computed(result);

    const std::vector<std::int64_t> means{532, -415, -28, 91, 690, -326};
    const std::vector<std::int64_t> corrections{-3, -3, -2, -3, -2, -2};
    const std::vector<std::int64_t> corrected{529, -418, -30, 88, 688, -328};
    for (std::size_t i = 0; i < means.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(heights.legs[i].mean, means[i]);
        EXPECT_EQ(heights.legs[i].correction, corrections[i]);
        EXPECT_EQ(heights.legs[i].corrected, corrected[i]);
        EXPECT_FALSE(heights.legs[i].discrepancyTooLarge);
    }
    EXPECT_EQ(heights.heights,
              (std::vector<std::int64_t>{10811, 11340, 10922, 10892, 10980, 11668, 11340}));
    EXPECT_EQ(heights.misclosure, 15);
    EXPECT_EQ(heights.tie, HeightTie::Checked);
}

// A summary of a tacheometric course work (ukrbukva.net, таблица 4): four
// legs, Σd 756.96 m, Σh −2.67 between ПЗ 9 (208.21) and ПЗ 10 (205.65):
// f_h −0.11 against f_h доп 0.15; the corrections add up to 0.11.
TEST(ClassicHeights, ToleranceAndCorrectionsOfAPublishedSummary) {
    HeightTraverseInput input;
    input.lengths = {200.00, 180.50, 196.46, 180.00};
    input.legs = {{difference(-5.20), std::nullopt},
                  {difference(3.10), std::nullopt},
                  {difference(-2.15), std::nullopt},
                  {difference(1.58), std::nullopt}};
    input.startHeight = 208.21;
    input.endHeight = 205.65;
    input.decimals = 2;
    const auto result = classicHeights(input);
    const ClassicHeights& heights = computed(result);
    EXPECT_EQ(heights.sumOfMeans, -267);
    EXPECT_EQ(heights.misclosure, -11);
    EXPECT_EQ(heights.tolerance, 15);
    EXPECT_FALSE(heights.outOfTolerance);
    std::int64_t corrections = 0;
    for (const LegHeight& leg : heights.legs) {
        corrections += leg.correction;
    }
    EXPECT_EQ(corrections, 11);
    EXPECT_EQ(heights.heights.back(), 20565);
}

// Worked by hand to the millimetre: leg 1 both ways by vertical angles, leg
// 2 one way by a zenith distance, leg 3 by measured differences.
//   leg 1: 125.122 · tg(1°30′00″) + 1.450 − 1.600 = 3.126;
//          125.122 · tg(−1°30′20″) + 1.550 − 1.400 = −3.139 (−3.13858);
//          mean (3.126 + 3.139) / 2 = 3.1325 → 3.133, difference −0.013 (limit 0.050)
//   leg 2: 181.441 · tg(90° − 91°12′30″) = −3.827 (−3.82705)
//   leg 3: (0.512 + 0.508) / 2 = 0.510
//   Σh −0.184, H_B − H_A = 224.930 − 225.123 = −0.193: f_h = +0.009;
//   f_h доп = 0.04 · 401.563 / (100 · √3) = 0.093;
//   −0.009 in proportion to the legs: 2.804, 4.067, 2.129 mm → 3, 4, 2.
TEST(ClassicHeights, WorkedTraverseToTheMillimetre) {
    HeightTraverseInput input;
    input.lengths = {125.122, 181.441, 95.000};
    HeightObservation zenith = verticalAngle(false, 91, 12, 30, 1.520, 1.520);
    zenith.measure = HeightMeasure::Zenith;
    input.legs = {{verticalAngle(false, 1, 30, 0, 1.450, 1.600),
                   verticalAngle(true, 1, 30, 20, 1.550, 1.400)},
                  {zenith, std::nullopt},
                  {difference(0.512), difference(-0.508)}};
    input.startHeight = 225.123;
    input.endHeight = 224.930;
    const auto result = classicHeights(input);
    const ClassicHeights& heights = computed(result);

    EXPECT_EQ(heights.legs[0].forward, 3126);
    EXPECT_EQ(heights.legs[0].backward, -3139);
    EXPECT_EQ(heights.legs[0].mean, 3133);
    EXPECT_EQ(heights.legs[0].discrepancy, -13);
    EXPECT_EQ(heights.legs[0].discrepancyLimit, 50);
    EXPECT_EQ(heights.legs[1].forward, -3827);
    EXPECT_EQ(heights.legs[1].backward, std::nullopt);
    EXPECT_EQ(heights.legs[1].mean, -3827);
    EXPECT_EQ(heights.legs[1].discrepancy, std::nullopt);
    EXPECT_EQ(heights.legs[2].mean, 510);
    EXPECT_EQ(heights.misclosure, 9);
    EXPECT_EQ(heights.tolerance, 93);
    EXPECT_FALSE(heights.outOfTolerance);
    EXPECT_EQ(heights.legs[0].correction, -3);
    EXPECT_EQ(heights.legs[1].correction, -4);
    EXPECT_EQ(heights.legs[2].correction, -2);
    EXPECT_EQ(heights.heights, (std::vector<std::int64_t>{225123, 228253, 224422, 224930}));
}

TEST(ClassicHeights, MisclosureBeyondToleranceAndLegsThatDisagree) {
    HeightTraverseInput input;
    input.lengths = {100, 100};
    input.legs = {{difference(1.000), difference(-1.100)}, {difference(2.000), std::nullopt}};
    input.startHeight = 10;
    input.endHeight = 12.9;
    const auto result = classicHeights(input);
    const ClassicHeights& heights = computed(result);
    // (1.000 + 1.100) / 2 = 1.050; Σh 3.050 against 2.900: f_h 0.150 over
    // f_h доп 0.04 · 200 / (100 · √2) = 0.057.
    EXPECT_EQ(heights.misclosure, 150);
    EXPECT_EQ(heights.tolerance, 57);
    EXPECT_TRUE(heights.outOfTolerance);
    EXPECT_TRUE(heights.legs[0].discrepancyTooLarge);  // 0.100 over 0.040
    EXPECT_TRUE(heights.anyDiscrepancyTooLarge);
    // Distributed all the same, so that the end closes.
    EXPECT_EQ(heights.heights.back(), 12900);
}

TEST(ClassicHeights, CarriedWithoutACheckFromTheOneKnownEnd) {
    HeightTraverseInput input;
    input.lengths = {100, 100};
    input.legs = {{difference(1.0), std::nullopt}, {std::nullopt, difference(0.25)}};
    input.startHeight = 10;
    const auto fromStart = classicHeights(input);
    EXPECT_EQ(computed(fromStart).tie, HeightTie::FromStart);
    EXPECT_EQ(computed(fromStart).heights, (std::vector<std::int64_t>{10000, 11000, 10750}));

    input.startHeight.reset();
    input.endHeight = 10;
    const auto fromEnd = classicHeights(input);
    EXPECT_EQ(computed(fromEnd).tie, HeightTie::FromEnd);
    EXPECT_EQ(computed(fromEnd).heights, (std::vector<std::int64_t>{9250, 10250, 10000}));
    EXPECT_EQ(computed(fromEnd).legs[0].correction, 0);

    input.endHeight.reset();
    EXPECT_TRUE(std::holds_alternative<Stop>(classicHeights(input)));
}

// A target 90° from the zenith, or a height of 1e300, gives no height.
TEST(ClassicHeights, RefusesFiguresBeyondAnySurvey) {
    HeightTraverseInput input;
    input.lengths = {100};
    HeightObservation straightUp = verticalAngle(false, 90, 0, 0, 0, 0);
    input.legs = {{straightUp, std::nullopt}};
    input.startHeight = 10;
    EXPECT_TRUE(std::holds_alternative<Stop>(classicHeights(input)));
    input.legs = {{difference(1), std::nullopt}};
    input.startHeight = 1e300;
    EXPECT_TRUE(std::holds_alternative<Stop>(classicHeights(input)));
}

// (1 − 0.14) · d² / (2 · 6371 km): 6.1 mm at 301 m, 67.5 mm at 1 km, and
// nothing up to 300 m.
TEST(LegDifference, CurvatureAndRefractionOnLongLegs) {
    const HeightObservation level = verticalAngle(false, 0, 0, 0, 1.5, 1.5);
    EXPECT_DOUBLE_EQ(oneWayDifference(level, 300), 0);
    EXPECT_NEAR(oneWayDifference(level, 301), 0.0061150, 1e-7);
    EXPECT_NEAR(oneWayDifference(level, 1000), 0.0674933, 1e-7);
    // Both ways the term cancels in the mean.
    HeightTraverseInput input;
    input.lengths = {1000};
    HeightObservation up = verticalAngle(false, 0, 10, 0, 1.5, 1.5);
    HeightObservation down = verticalAngle(true, 0, 10, 0, 1.5, 1.5);
    input.legs = {{up, down}};
    input.startHeight = 100;
    const auto both = classicHeights(input);
    EXPECT_EQ(computed(both).legs[0].mean, 2909);  // 1000 · tg 10′ = 2.90888
    input.legs = {{up, std::nullopt}};
    const auto oneWay = classicHeights(input);
    EXPECT_EQ(computed(oneWay).legs[0].mean, 2976);  // + 0.06749
}

// With the slope length measured, h = D · sin ν + i − v.
TEST(LegDifference, SlopeLengthTakesTheSine) {
    HeightObservation observation = verticalAngle(true, 2, 0, 0, 1.4, 1.6);
    observation.slopeLength = 200;
    EXPECT_NEAR(oneWayDifference(observation, 150), -200 * 0.0348994967 - 0.2, 1e-8);
}

}  // namespace
}  // namespace pelgor

/*
 * Checks the geometry and labels of the drawn traverse, with the rounding helpers under it,
 * against an example traverse computed afresh in each test. The path is the same throughout: the
 * computed traverse goes to the blunder search, and both go to the sketch builder, whose page
 * coordinates are then turned back into ground metres or compared with the catalogue and station
 * points. Ground X grows upwards on the page and ground Y to the right, so page y falls as X
 * rises. Points and legs are addressed by position, which makes their order part of what is
 * tested.
 */
#include "traverse_tools/sketch_model.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_format.hpp"

#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

class SketchModel : public testing::ExampleTraverse {
  protected:
    // Recomputes from the fixture's current traverse at each call, so a test can alter a station
    // and call this again to see the effect.
    TraverseSketch sketch(double width = 1000, double height = 800) const {
        const ComputedTraverse c = computed();
        return buildSketch(c, locateBlunder(c), width, height);
    }
};

// The result is the largest value of the series not above the input: 730 is 7.3 times 100, and the
// largest of 1, 2 and 5 within 7.3 is 5, giving 500. An input already in the series comes back
// unchanged.
TEST(RoundLengths, AreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        double value;
        double round;
    } cases[] = {{1, 1}, {1.9, 1}, {2, 2}, {4.99, 2}, {5, 5}, {99, 50}, {0.031, 0.02}, {730, 500}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundDown125(c.value), c.round) << c.value;
    }
}

// Rounding goes up here, because a larger denominator draws smaller and so still fits. The series
// starts at 500, which is why a fitting value of 1 also gives 500.
TEST(RoundScales, AreTheSmallestOfTheMapSeriesNotBelowTheFittingOne) {
    const struct {
        double fitting;
        double round;
    } cases[] = {{1, 500},        {500, 500},     {500.5, 1000},  {1000, 1000},
                 {1000.01, 2000}, {2000, 2000},   {2001, 5000},   {4999, 5000},
                 {5001, 10000},   {12000, 20000}, {20001, 50000}, {730000, 1000000}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundScaleDenominator(c.fitting), c.round) << c.fitting;
    }
    EXPECT_EQ(scaleText(5000), "1:5000");
}

// Laid out for paper, the traverse is drawn at that round scale, and it
// still fits its page.
TEST_F(SketchModel, OnPaperTheScaleIsTheLargestRoundOneThatFits) {
    // Page units per millimetre of paper, at 96 units to an inch of 25.4 mm: about 3.78.
    const double perMillimetre = 96 / 25.4;
    const ComputedTraverse c = computed();
    const TraverseSketch fitted = buildSketch(c, locateBlunder(c), 1000, 700);
    const TraverseSketch paper = buildSketch(c, locateBlunder(c), 1000, 700, perMillimetre);
    // The sketch's scale is page units per ground metre, and a metre at full size takes 1000 *
    // perMillimetre units, so the quotient is the map denominator. A scale of 1 gives about 3780,
    // which rounds up to 5000.
    const double fittingDenominator = 1000 * perMillimetre / fitted.scale;
    EXPECT_EQ(paper.scaleDenominator, roundScaleDenominator(fittingDenominator));
    EXPECT_GE(paper.scaleDenominator, fittingDenominator);
    // The widest step in the series is from 2000 to 5000, so rounding up multiplies by less than
    // 2.5. This holds for fitting denominators above 200; below that the floor of 500 would break
    // it.
    EXPECT_LT(paper.scaleDenominator, 2.5 * fittingDenominator);
    EXPECT_DOUBLE_EQ(paper.scale, 1000 * perMillimetre / paper.scaleDenominator);
    for (const SketchPoint& point : paper.points) {
        EXPECT_GT(point.at.x, 0) << point.name;
        EXPECT_LT(point.at.x, 1000) << point.name;
        EXPECT_GT(point.at.y, 0) << point.name;
        EXPECT_LT(point.at.y, 700) << point.name;
    }
    // Without a paper resolution no map scale is chosen, and zero stands for that.
    EXPECT_EQ(fitted.scaleDenominator, 0);
}

TEST_F(SketchModel, NorthIsUpAndEastIsRight) {
    const TraverseSketch s = sketch();
    // The order is start orientation, start, the seven stations, end, end orientation; stations
    // therefore take indices 2 to 8.
    ASSERT_EQ(s.points.size(), 11u);
    EXPECT_EQ(s.points[0].name, "pp2222");
    EXPECT_EQ(s.points[2].name, "T1");
    EXPECT_EQ(s.points[10].name, "pp4444");
    // Every pair: a larger X is higher (smaller page y), a larger Y further right.
    const TraversePoints record = traversePoints(computed());
    // Built in the order of the sketch's points, so one index names the same point in both lists.
    // The pointers refer into record, which has to outlive them.
    std::vector<const ControlPoint*> ground{&record.startOrientation, &record.start};
    for (const auto& station : record.stations) {
        ground.push_back(&station);
    }
    ground.push_back(&record.end);
    ground.push_back(&record.endOrientation);
    for (std::size_t i = 0; i < ground.size(); ++i) {
        for (std::size_t j = 0; j < ground.size(); ++j) {
            if (ground[i]->x > ground[j]->x) {
                EXPECT_LT(s.points[i].at.y, s.points[j].at.y) << i << " " << j;
            }
            if (ground[i]->y > ground[j]->y) {
                EXPECT_GT(s.points[i].at.x, s.points[j].at.x) << i << " " << j;
            }
        }
        // The same scale across and down, every point on the page.
        EXPECT_NEAR(s.points[i].at.x - s.points[1].at.x, (ground[i]->y - record.start.y) * s.scale,
                    1e-6);
        EXPECT_NEAR(s.points[i].at.y - s.points[1].at.y, (record.start.x - ground[i]->x) * s.scale,
                    1e-6);
        EXPECT_GT(s.points[i].at.x, 0);
        EXPECT_LT(s.points[i].at.x, s.width);
        EXPECT_GT(s.points[i].at.y, 0);
        EXPECT_LT(s.points[i].at.y, s.height);
    }
    EXPECT_TRUE(s.points[0].control && s.points[1].control && s.points[9].control &&
                s.points[10].control);
    EXPECT_FALSE(s.points[2].control || s.points[8].control);
    // One leg more than there are stations: start to T1, six between stations, and T7 to the end.
    ASSERT_EQ(s.legs.size(), 8u);
    ASSERT_EQ(s.orientationLines.size(), 2u);
}

// The overlays stay in the view's corners; the scale bar is measured anew
// for each zoom and its label tells its true length.
TEST_F(SketchModel, TheOverlaysStayInTheCornersAndTheScaleBarTellsItsLength) {
    const TraverseSketch s = sketch();
    for (const double zoom : {0.5, 1.0, 7.3, 240.0}) {
        SCOPED_TRACE(zoom);
        // The second offset shifts the drawing far out of the 900 by 640 view; the corner limits
        // below must hold all the same.
        for (const PagePoint offset : {PagePoint{0, 0}, PagePoint{-3000, 1200}}) {
            const SketchViewport viewport{zoom, offset, 900, 640};
            const SketchOverlay overlay = overlayFor(s, viewport);
            EXPECT_LT(overlay.northArrow.to.y, overlay.northArrow.from.y);
            EXPECT_DOUBLE_EQ(overlay.northArrow.to.x, overlay.northArrow.from.x);
            EXPECT_GT(overlay.northArrow.to.x, 800);
            EXPECT_LT(overlay.northArrow.to.y, 50);
            const PageLine& bar = overlay.scaleBar.line;
            EXPECT_LT(bar.from.x, 50);
            EXPECT_GT(bar.from.y, 500);
            EXPECT_LT(bar.from.y, overlay.legendStart.y);
            // Lines of text are one step apart, so the last one lies size - 1 steps below the
            // first.
            EXPECT_LT(overlay.legendStart.y + LegendLineStep * (s.legend.size() - 1), 640);
            // On screen the bar is as long as its label says at this zoom.
            const double metres = (bar.to.x - bar.from.x) / (s.scale * zoom);
            EXPECT_NEAR(metres, overlay.scaleBar.metres, 1e-9 * metres);
            // Rounding a length that is already in the series changes nothing, so equality proves
            // the bar's length is a round one.
            EXPECT_DOUBLE_EQ(roundDown125(overlay.scaleBar.metres), overlay.scaleBar.metres);
            EXPECT_EQ(
                overlay.scaleBar.label,
                formatFixed(overlay.scaleBar.metres, overlay.scaleBar.metres < 1 ? 1 : 0) + " м");
            // The bar may take at most a quarter of the view, 225 units. The largest round length
            // within that would exceed 90, as rounding down loses less than a factor of 2.5; the
            // lower limit of 45 is looser.
            EXPECT_LE(bar.to.x - bar.from.x, 0.25 * 900 + 1e-9);
            EXPECT_GT(bar.to.x - bar.from.x, 0.25 * 900 / 5 - 1e-9);
        }
    }
}

TEST_F(SketchModel, TheMisclosureArrowRunsFromTheKnownEndPointAlongFxFyMagnified) {
    const ComputedTraverse c = computed();
    const BlunderFinding finding = locateBlunder(c);
    const TraverseSketch s = buildSketch(c, finding, 1000, 800);
    const auto& arrow = s.misclosure.line;
    // Back from the page to the ground: right is +Y, down is -X.
    const double dy = (arrow.to.x - arrow.from.x) / s.scale;
    const double dx = -(arrow.to.y - arrow.from.y) / s.scale;
    EXPECT_NEAR(std::hypot(dx, dy), s.misclosure.factor * finding.linear.closing.distance, 1e-6);
    // The listing's fx = -0.026, fy = +0.017: the walk ended south-east of the known end.
    EXPECT_NEAR(dx / s.misclosure.factor, c.increments.linear.fx, 1e-6);
    EXPECT_NEAR(dy / s.misclosure.factor, c.increments.linear.fy, 1e-6);
    // The listing's figures have three decimals, hence the tolerance of a millimetre, against 1e-6
    // for the unrounded values above.
    EXPECT_NEAR(dx / s.misclosure.factor, -0.026, 0.001);
    EXPECT_NEAR(dy / s.misclosure.factor, 0.017, 0.001);
    EXPECT_GT(s.misclosure.factor, 1);
    EXPECT_DOUBLE_EQ(roundDown125(s.misclosure.factor), s.misclosure.factor);
    // The cast loses nothing: a factor above 1 in the 1-2-5 series is a whole number.
    EXPECT_NE(s.misclosure.label.find(std::to_string(static_cast<int>(s.misclosure.factor))),
              std::string::npos);
    // The arrow starts at the catalogue end point.
    EXPECT_DOUBLE_EQ(arrow.from.x, s.points[9].at.x);
    EXPECT_DOUBLE_EQ(arrow.from.y, s.points[9].at.y);
}

TEST_F(SketchModel, TheFindingIsMarkedAndInTheLegend) {
    const TraverseSketch clean = sketch();
    for (const auto& point : clean.points) {
        EXPECT_FALSE(point.marked);
    }
    EXPECT_EQ(clean.legend.front().rfind("Угловая невязка", 0), 0u);

    // Index 3 is the fourth station. One degree dwarfs ordinary angular error, so the search can
    // settle on this station.
    traverse.stations[3].angle.degrees += 1;  // at T4
    const TraverseSketch angle = sketch();
    for (std::size_t i = 0; i < angle.points.size(); ++i) {
        EXPECT_EQ(angle.points[i].marked, angle.points[i].name == "T4") << i;
    }
    EXPECT_NE(angle.legend[2].find("T4"), std::string::npos);

    // The angle is restored first, so that the distance is the only blunder in the traverse.
    traverse.stations[3].angle.degrees -= 1;
    // A station's distance belongs to the leg leaving it. As leg 0 runs from the start to T1, the
    // leg leaving T4 is index 4.
    traverse.stations[3].distance += 0.5;  // leg T4 - T5, the fifth
    const TraverseSketch line = sketch();
    ASSERT_TRUE(line.legs[4].marked);
    EXPECT_FALSE(line.legs[0].marked);
    EXPECT_NE(line.legend[2].find("T4 - T5"), std::string::npos);
}

}  // namespace
}  // namespace pelgor

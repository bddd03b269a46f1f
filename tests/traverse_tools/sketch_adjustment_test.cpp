#include "traverse_tools/sketch_adjustment.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "formats/dxf_format.hpp"
#include "traverse_tools/dxf_reader.hpp"
#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

class SketchAdjustment : public testing::ExampleTraverse {
  protected:
    static LeastSquaresAdjustment adjusted(const Traverse& t) {
        return std::get<LeastSquaresAdjustment>(
            adjustByLeastSquares(t, defaultWeights(defaultTolerances())));
    }

    static TraverseSketch sketchWith(const Traverse& t, const LeastSquaresAdjustment& a) {
        const ComputedTraverse c = *adjustByCompassRule(t, defaultTolerances());
        TraverseSketch s = buildSketch(c, locateBlunder(c), 1400, 1000);
        addAdjustmentToSketch(s, a);
        return s;
    }

    // The traverse turned 90° clockwise about its start point: every
    // direction grows by 90°, the observations stay as they are.
    Traverse rotated() const {
        Traverse t = traverse;
        const ControlPoint pivot = t.start;
        for (ControlPoint* p : {&t.startOrientation, &t.start, &t.end, &t.endOrientation}) {
            const double dx = p->x - pivot.x;
            const double dy = p->y - pivot.y;
            p->x = pivot.x - dy;
            p->y = pivot.y + dx;
        }
        return t;
    }
};

double mod180(double degrees) {
    return std::fmod(std::fmod(degrees, 180) + 180, 180);
}

// The angle between two axis directions, which are the same modulo 180°.
double axisGap(double a, double b) {
    const double d = mod180(a - b);
    return std::min(d, 180 - d);
}

TEST_F(SketchAdjustment, EllipsesAreTheAdjustmentsTimesARoundFactor) {
    const LeastSquaresAdjustment a = adjusted(traverse);
    const TraverseSketch s = sketchWith(traverse, a);
    ASSERT_EQ(s.ellipses.size(), a.stations.size());
    const double f = s.ellipseFactor;
    EXPECT_DOUBLE_EQ(roundDown125(f), f);
    double largest = 0;
    for (std::size_t i = 0; i < a.stations.size(); ++i) {
        SCOPED_TRACE(a.stations[i].name);
        const SketchEllipse& e = s.ellipses[i];
        EXPECT_NEAR(e.a, a.stations[i].a * f * s.scale, 1e-9);
        EXPECT_NEAR(e.b, a.stations[i].b * f * s.scale, 1e-9);
        EXPECT_DOUBLE_EQ(e.direction, a.stations[i].alpha);
        EXPECT_DOUBLE_EQ(e.centre.x, s.points[i + 2].at.x);
        EXPECT_DOUBLE_EQ(e.centre.y, s.points[i + 2].at.y);
        largest = std::max(largest, e.a);
    }
    // Clearly visible, and not larger than the share it is chosen for: the
    // next round factor is at most 2.5 times this one.
    EXPECT_LE(largest, EllipseVisibleShare * s.width + 1e-9);
    EXPECT_GT(largest, EllipseVisibleShare * s.width / 2.5);
    EXPECT_NE(std::find(s.legend.begin(), s.legend.end(), ellipseFactorText(f)), s.legend.end());
}

TEST_F(SketchAdjustment, ATraverseTurnedBy90DegreesTurnsItsEllipsesBy90Degrees) {
    const LeastSquaresAdjustment before = adjusted(traverse);
    const LeastSquaresAdjustment after = adjusted(rotated());
    const TraverseSketch s = sketchWith(rotated(), after);
    ASSERT_EQ(after.stations.size(), before.stations.size());
    for (std::size_t i = 0; i < before.stations.size(); ++i) {
        SCOPED_TRACE(before.stations[i].name);
        EXPECT_NEAR(after.stations[i].a, before.stations[i].a, 1e-9);
        EXPECT_NEAR(after.stations[i].b, before.stations[i].b, 1e-9);
        // A circle has no direction to turn.
        if (before.stations[i].a - before.stations[i].b > 1e-6) {
            EXPECT_LT(axisGap(s.ellipses[i].direction, before.stations[i].alpha + 90), 1e-6);
        }
    }
}

TEST_F(SketchAdjustment, MarksTheWeakestStationAndTheBlunderGroup) {
    const LeastSquaresAdjustment clean = adjusted(traverse);
    const TraverseSketch quiet = sketchWith(traverse, clean);
    ASSERT_TRUE(clean.weakest);
    for (std::size_t i = 0; i < quiet.points.size(); ++i) {
        EXPECT_EQ(quiet.points[i].weakest, i == *clean.weakest + 2) << i;
        EXPECT_FALSE(quiet.points[i].suspect) << i;  // nothing points at a blunder
    }
    // A clean traverse's legend says so in one line; diagnose lists the group.
    EXPECT_EQ(quiet.legend.back().find("МНК: грубых ошибок не обнаружено (наибольшая |w| = "), 0u)
        << quiet.legend.back();
    EXPECT_EQ(rigorousFindingLines(clean).size(), 2 + clean.blunder.group.size());
    // With m0 above its bound and no |w| standing out, the legend says what
    // that means instead of "no blunder".
    LeastSquaresAdjustment tooLarge = clean;
    tooLarge.m0 = 1.776;
    tooLarge.verdict = M0Verdict::Above;
    const std::vector<std::string> above = sketchWith(traverse, tooLarge).legend;
    ASSERT_GE(above.size(), 2u);
    EXPECT_EQ(above[above.size() - 2],
              "МНК: m0 = 1.776 больше допустимой 1.765: измерения хуже принятых СКО");
    EXPECT_EQ(above.back().find("или грубая ошибка, которую ход не локализует (наибольшая |w| = "),
              0u)
        << above.back();
    for (const std::string& line : above) {
        EXPECT_EQ(line.find("не обнаружено"), std::string::npos) << line;
    }

    traverse.angleAt(4).minutes += 5;  // at T4
    const LeastSquaresAdjustment wrong = adjusted(traverse);
    ASSERT_TRUE(wrong.blunder.suspected);
    const TraverseSketch marked = sketchWith(traverse, wrong);
    std::vector<std::string> suspects;
    for (const SketchPoint& point : marked.points) {
        if (point.suspect) {
            suspects.push_back(point.name);
        }
    }
    EXPECT_NE(std::find(suspects.begin(), suspects.end(), "T4"), suspects.end());
    EXPECT_EQ(suspects.size(), std::count_if(wrong.blunder.group.begin(), wrong.blunder.group.end(),
                                             [](const ObservationRef& o) {
                                                 return o.kind == ObservationRef::Angle;
                                             }));
    const auto findings = rigorousFindingLines(wrong, GroupLines::WhenSuspected);
    EXPECT_EQ(marked.legend.back(), findings.back());
    EXPECT_NE(
        std::find_if(findings.begin(), findings.end(),
                     [](const std::string& l) { return l.starts_with("  угол в точке T4, w = "); }),
        findings.end())
        << joinLinesCrLf(findings);
}

// σβ = 2″ makes every angle of the example as suspect as the others: the
// legend names a few and counts the rest, diagnose names them all.
TEST_F(SketchAdjustment, ALongBlunderGroupIsCutShortInTheLegend) {
    AdjustmentWeights weights = defaultWeights(defaultTolerances());
    weights.angle = 2;
    const auto a = std::get<LeastSquaresAdjustment>(adjustByLeastSquares(traverse, weights));
    ASSERT_TRUE(a.blunder.suspected);
    ASSERT_EQ(a.blunder.group.size(), 9u);
    const auto legend = rigorousFindingLines(a, GroupLines::WhenSuspected);
    ASSERT_EQ(legend.size(), 2 + LegendGroupLines + 1);
    EXPECT_EQ(legend.back(), "  и еще 6 с близкой |w| (см. Pelgor_mnk.txt)");
    EXPECT_EQ(rigorousFindingLines(a).size(), 2 + 9u);
}

// A traverse straight from the start point to the end point has no ellipse
// and no factor to state.
TEST_F(SketchAdjustment, NoStationsNoEllipsesAndNoFactor) {
    Traverse direct = traverse;
    direct.stations.clear();
    direct.firstDistance = 300;
    const auto outcome = adjustByLeastSquares(direct, defaultWeights(defaultTolerances()));
    ASSERT_TRUE(std::holds_alternative<LeastSquaresAdjustment>(outcome));
    const TraverseSketch s = sketchWith(direct, std::get<LeastSquaresAdjustment>(outcome));
    EXPECT_TRUE(s.ellipses.empty());
    for (const auto& line : s.legend) {
        EXPECT_EQ(line.find("Эллипсы"), std::string::npos) << line;
    }
}

TEST(TimesText, AgreesWithItsNumber) {
    const struct {
        double factor;
        const char* text;
    } cases[] = {{1, "1 раз"},      {2, "2 раза"},    {5, "5 раз"},       {20, "20 раз"},
                 {0.5, "0.5 раза"}, {200, "200 раз"}, {2000, "2000 раз"}, {0.02, "0.02 раза"}};
    for (const auto& c : cases) {
        EXPECT_EQ(timesText(c.factor), c.text) << c.factor;
    }
    EXPECT_EQ(dxfEllipseLayer(200), "PELGOR_ELLIPSES_X200");
    EXPECT_EQ(dxfEllipseLayer(0.5), "PELGOR_ELLIPSES_X0_5");
}

TEST_F(SketchAdjustment, DxfEllipsesReadBackWithTheirAxesAndDirection) {
    const LeastSquaresAdjustment a = adjusted(traverse);
    TraversePoints points = traversePoints(computed());
    const DxfEllipses ellipses{groundEllipseFactor(a, points), a.stations};
    EXPECT_DOUBLE_EQ(roundDown125(ellipses.factor), ellipses.factor);
    const auto dxf = folder / "Pelgor.dxf";
    folder.write("Pelgor.dxf", traverseDxf(points, &ellipses));
    const std::string layer = dxfEllipseLayer(ellipses.factor);
    const std::string output = testing::dxfReaderOutput(dxf);

    std::vector<std::array<double, 2>> vertices;  // easting, northing
    std::vector<std::string> texts;
    for (const auto& line : splitLines(output)) {
        ASSERT_FALSE(line.starts_with("ERRORS;")) << line;
        if (line.starts_with("VERTEX;" + layer + ";")) {
            double e = 0, n = 0;
            ASSERT_EQ(std::sscanf(line.c_str() + 8 + layer.size(), "%lf;%lf", &e, &n), 2) << line;
            vertices.push_back({e, n});
        } else if (line.starts_with("TEXT;" + layer + ";")) {
            texts.push_back(line.substr(6 + layer.size()));
        }
    }
    ASSERT_EQ(vertices.size(), a.stations.size() * DxfEllipseVertices) << output;
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with(ellipseFactorText(ellipses.factor) + ";")) << texts[0];
    EXPECT_NE(output.find(";" + layer), std::string::npos);  // in the layer table

    const double f = ellipses.factor;
    for (std::size_t i = 0; i < a.stations.size(); ++i) {
        const AdjustedStation& s = a.stations[i];
        SCOPED_TRACE(s.name);
        double longest = 0, shortest = 1e300, direction = 0;
        for (int k = 0; k < DxfEllipseVertices; ++k) {
            const auto& v = vertices[i * DxfEllipseVertices + k];
            const double de = v[0] - s.y;
            const double dn = v[1] - s.x;
            const double r = std::hypot(de, dn);
            if (r > longest) {
                longest = r;
                direction = std::atan2(de, dn) * 180 / std::numbers::pi;
            }
            shortest = std::min(shortest, r);
        }
        // The file holds millimetres: the axes agree to them.
        EXPECT_NEAR(longest, s.a * f, 0.002);
        EXPECT_NEAR(shortest, s.b * f, 0.002);
        if (s.a - s.b > 0.05 * s.a) {
            EXPECT_LT(axisGap(direction, s.alpha), 0.5);
        }
    }
}

}  // namespace
}  // namespace pelgor

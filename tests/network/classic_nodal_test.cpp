#include "network/classic_nodal.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "network/system_structure.hpp"

namespace pelgor {
namespace {

constexpr double Second = std::numbers::pi / (180 * 3600);

SystemSheet oneLeg(const std::string& file, const std::string& orientation,
                   const std::string& start, MeasuredAngle startAngle, double distance,
                   MeasuredAngle nodeAngle) {
    SystemSheet sheet;
    sheet.file = file;
    sheet.startOrientation = SheetName{orientation, 1};
    sheet.start = {start, 2};
    sheet.startAngle = startAngle;
    sheet.distances = {distance};
    sheet.end = {"N", 4};
    sheet.endAngle = nodeAngle;
    sheet.endOrientation = SheetName{"M", 5};
    return sheet;
}

// One nodal point N at the origin reached from the south, east and west by
// one leg each, its line pointing north to a target M without coordinates.
// Worked by hand: the three sheets give the line 0°00′10″, 0°00′20″ and
// 359°59′30″; with equal weights 1/2 the mean is 0°, so the misclosures are
// +10″, +20″ and −30″, corrected by −5″, −10″ and +15″ on each of the two
// angles. The legs then run at 359°59′55″, 269°59′50″ and 90°00′15″, and N
// is the mean of the three ends weighted by 1/L.
TEST(ClassicNodalMethod, OneNodeWorkedByHand) {
    TraverseSystem system;
    system.catalogue = {{"K1", -100, 0, 0}, {"O1", -200, 0, 0}, {"K2", 0, 200, 0},
                        {"O2", 0, 300, 0},  {"K3", 0, -400, 0}, {"O3", 0, -500, 0}};
    system.sheets = {oneLeg("s1", "O1", "K1", {180, 0, 0}, 100.010, {180, 0, 10}),
                     oneLeg("s2", "O2", "K2", {180, 0, 0}, 199.980, {270, 0, 20}),
                     oneLeg("s3", "O3", "K3", {180, 0, 0}, 400.040, {89, 59, 30})};
    const auto structure = analyseSystem(system);
    ASSERT_TRUE(std::holds_alternative<SystemStructure>(structure));
    const auto outcome =
        classicNodalMethod(system, std::get<SystemStructure>(structure), {20, 0.1, 3000});
    ASSERT_TRUE(std::holds_alternative<ClassicNodalMethod>(outcome))
        << std::get<ClassicNotApplicable>(outcome).reason;
    const auto& classic = std::get<ClassicNodalMethod>(outcome);

    ASSERT_EQ(classic.nodes.size(), 1u);
    EXPECT_EQ(classic.nodes[0].target, "M");
    EXPECT_NEAR(std::remainder(classic.nodes[0].direction, 360.0), 0.0, 1e-9);
    ASSERT_EQ(classic.sheets.size(), 3u);
    EXPECT_NEAR(classic.sheets[0].angularMisclosure, 10, 1e-6);
    EXPECT_NEAR(classic.sheets[1].angularMisclosure, 20, 1e-6);
    EXPECT_NEAR(classic.sheets[2].angularMisclosure, -30, 1e-6);
    EXPECT_NEAR(classic.sheets[0].angularTolerance, 20 * std::sqrt(2.0), 1e-9);
    EXPECT_DOUBLE_EQ(classic.sheets[0].directionWeight, 0.5);

    const double x1 = -100 + 100.010 * std::cos(-5 * Second);
    const double y1 = 100.010 * std::sin(-5 * Second);
    const double x2 = -199.980 * std::sin(10 * Second);
    const double y2 = 200 - 199.980 * std::cos(10 * Second);
    const double x3 = -400.040 * std::sin(15 * Second);
    const double y3 = -400 + 400.040 * std::cos(15 * Second);
    const double p1 = 1 / 0.100010;
    const double p2 = 1 / 0.199980;
    const double p3 = 1 / 0.400040;
    const double x = (p1 * x1 + p2 * x2 + p3 * x3) / (p1 + p2 + p3);
    const double y = (p1 * y1 + p2 * y2 + p3 * y3) / (p1 + p2 + p3);
    EXPECT_NEAR(classic.nodes[0].x, x, 1e-9);
    EXPECT_NEAR(classic.nodes[0].y, y, 1e-9);
    ASSERT_EQ(classic.points.size(), 1u);
    EXPECT_EQ(classic.points[0].name, "N");
    // Each sheet's linear misclosure against the mean node.
    EXPECT_NEAR(classic.sheets[0].fx, x1 - x, 1e-9);
    EXPECT_NEAR(classic.sheets[2].fy, y3 - y, 1e-9);
    EXPECT_NEAR(classic.sheets[2].fabs, std::hypot(x3 - x, y3 - y), 1e-9);
}

// Where a nodal point's sheets orient to different points the method does
// not apply, and says why.
TEST(ClassicNodalMethod, SaysWhyItDoesNotApply) {
    TraverseSystem system;
    system.catalogue = {{"K1", -100, 0, 0}, {"O1", -200, 0, 0}, {"K2", 0, 200, 0},
                        {"O2", 0, 300, 0},  {"K3", 0, -400, 0}, {"O3", 0, -500, 0}};
    system.sheets = {oneLeg("s1", "O1", "K1", {180, 0, 0}, 100, {180, 0, 0}),
                     oneLeg("s2", "O2", "K2", {180, 0, 0}, 200, {270, 0, 0}),
                     oneLeg("s3", "O3", "K3", {180, 0, 0}, 400, {90, 0, 0})};
    system.sheets[1].endOrientation = SheetName{"K1", 5};
    const auto structure = analyseSystem(system);
    ASSERT_TRUE(std::holds_alternative<SystemStructure>(structure))
        << std::get<SystemRefusal>(structure).message;
    const auto outcome =
        classicNodalMethod(system, std::get<SystemStructure>(structure), {20, 0.1, 3000});
    ASSERT_TRUE(std::holds_alternative<ClassicNotApplicable>(outcome));
    EXPECT_EQ(std::get<ClassicNotApplicable>(outcome).reason,
              "в узловой точке N листы ориентированы на разные пункты (M и K1)");
}

// The same node between fixed ends: N held at the origin, its target M in
// the catalogue due north. Each sheet then closes on its own: the angular
// misclosures are those worked by hand above (+10″, +20″, −30″), spread over
// the sheet's two angles, and fx, fy are the walk's ends minus N. Without M's
// coordinates the end is not oriented: no fβ, the angles walked as measured.
TEST(ClassicNodalMethod, SheetsCloseBetweenFixedEnds) {
    for (const bool targetKnown : {true, false}) {
        SCOPED_TRACE(targetKnown ? "M known" : "M without coordinates");
        TraverseSystem system;
        system.catalogue = {{"K1", -100, 0, 0}, {"O1", -200, 0, 0}, {"K2", 0, 200, 0},
                            {"O2", 0, 300, 0},  {"K3", 0, -400, 0}, {"O3", 0, -500, 0}};
        if (targetKnown) {
            system.catalogue.push_back({"M", 100, 0, 0});
        }
        system.sheets = {oneLeg("s1", "O1", "K1", {180, 0, 0}, 100.010, {180, 0, 10}),
                         oneLeg("s2", "O2", "K2", {180, 0, 0}, 199.980, {270, 0, 20}),
                         oneLeg("s3", "O3", "K3", {180, 0, 0}, 400.040, {89, 59, 30})};
        const auto analysed = analyseSystem(system);
        ASSERT_TRUE(std::holds_alternative<SystemStructure>(analysed));
        const auto& structure = std::get<SystemStructure>(analysed);
        std::vector<std::optional<std::pair<double, double>>> places;
        for (const SystemPoint& point : structure.points) {
            places.emplace_back(point.kind == SystemPointKind::Known ? std::pair{point.x, point.y}
                                                                     : std::pair{0.0, 0.0});
        }
        const auto sheets =
            sheetMisclosuresBetweenFixedEnds(system, structure, {20, 0.1, 3000}, places);
        ASSERT_EQ(sheets.size(), 3u);
        // Start direction, leg, misclosure in seconds, the walk's end.
        const struct {
            double start;  // degrees
            double leg;
            double misclosure;
        } expected[] = {{0, 100.010, 10}, {270, 199.980, 20}, {90, 400.040, -30}};
        for (std::size_t s = 0; s < 3; ++s) {
            SCOPED_TRACE(s);
            ASSERT_TRUE(sheets[s].has_value());
            const ClassicSheet& f = *sheets[s];
            EXPECT_EQ(f.angularChecked, targetKnown);
            const double correction = targetKnown ? -expected[s].misclosure / 2 * Second : 0;
            const double direction = expected[s].start * std::numbers::pi / 180 + correction;
            if (targetKnown) {
                EXPECT_NEAR(f.angularMisclosure, expected[s].misclosure, 1e-6);
                EXPECT_NEAR(f.angularTolerance, 20 * std::sqrt(2.0), 1e-9);
            }
            const double endX = system.catalogue[2 * s].x + expected[s].leg * std::cos(direction);
            const double endY = system.catalogue[2 * s].y + expected[s].leg * std::sin(direction);
            EXPECT_NEAR(f.fx, endX, 1e-9);
            EXPECT_NEAR(f.fy, endY, 1e-9);
            EXPECT_NEAR(f.fabs, std::hypot(endX, endY), 1e-9);
            EXPECT_NEAR(f.relative, expected[s].leg / std::hypot(endX, endY), 1e-3);
        }
        // Without N's coordinates no sheet can be closed.
        for (std::size_t i = 0; i < structure.points.size(); ++i) {
            if (structure.points[i].name == "N") {
                places[i].reset();
            }
        }
        const auto open =
            sheetMisclosuresBetweenFixedEnds(system, structure, {20, 0.1, 3000}, places);
        EXPECT_TRUE(
            std::none_of(open.begin(), open.end(), [](const auto& f) { return f.has_value(); }));
    }
}

}  // namespace
}  // namespace pelgor

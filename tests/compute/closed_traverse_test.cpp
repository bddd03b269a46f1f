#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "formats/computation_sheet.hpp"
#include "support/cli_run.hpp"
#include "support/form_fixture.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse_tools/folder_traverse.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;

struct Published {
    double x;
    double y;
};

// A polygon of a course manual with its published figures: directions to
// 0.1′ (decimal degrees here), coordinates to the centimetre. The manuals
// give the direction of the first side; the orientation point O stands due
// north of the start point, so that the adjoining angle is that direction
// (left) or 360° less it (right).
struct PublishedPolygon {
    const char* name;
    std::string catalogue;
    std::string sheet;
    std::vector<double> directions;   // of every side, from the start point
    std::vector<Published> stations;  // in traverse order
    double coordinateTolerance;       // the manual's rounding, metres
};

double degrees(int d, double minutes) {
    return d + minutes / 60;
}

// Four points A, 1, 2, 3 clockwise, right angles as printed: Σβ 360°00.9′,
// fβ +0.9′, fx −0.13 (fy printed −0.15, its column adds to −0.05).
PublishedPolygon fourPoints() {
    return {"four_points_right_interior",
            "2\r\nO 5021.54 2968.42 0\r\nA 4021.54 2968.42 0\r\n",
            "углы правые\r\nO\r\nA 135 11 0\r\n69.24\r\nP1 95 48 42\r\n82.49\r\nP2 101 56 0\r\n"
            "76.15\r\nP3 74 56 48\r\n105.43\r\nA 87 19 24\r\n",
            {degrees(224, 49.0), degrees(309, 0.6), degrees(27, 4.8), degrees(132, 8.2)},
            {{3972.45, 2919.63}, {4024.40, 2855.54}, {4092.23, 2890.22}},
            0.01};
}

// Six points 1 … 6 clockwise, right angles as printed: Σβ 719°58.8′, fβ
// −1.2′, fx −0.37, fy +0.05 over P = 1254.88 m; the manual's point 1 is
// put at (1000, 1000). The manual rounds each increment and each correction
// to the centimetre and adds them up, so its coordinates stray from the
// exact ones by up to 1.3 cm (the increments agree to the centimetre).
const char* const SixPointsCatalogue = "2\r\nO 2000 1000 0\r\nP1 1000 1000 0\r\n";
const std::vector<double> SixPointsDirections = {degrees(10, 40.0),  degrees(72, 36.8),
                                                 degrees(149, 4.6),  degrees(205, 42.4),
                                                 degrees(254, 40.7), degrees(291, 50.7)};
const std::vector<Published> SixPointsStations = {{1329.60, 1062.04},
                                                  {1382.78, 1231.70},
                                                  {1162.15, 1363.90},
                                                  {994.77, 1283.29},
                                                  {950.80, 1122.63}};

PublishedPolygon sixPointsRight() {
    return {"six_points_right_interior",
            SixPointsCatalogue,
            "углы правые\r\nO\r\nP1 349 20 0\r\n335.29\r\nP2 118 3 0\r\n177.79\r\nP3 103 32 0\r\n"
            "257.28\r\nP4 123 22 0\r\n185.82\r\nP5 131 1 30\r\n166.58\r\nP6 142 49 48\r\n"
            "132.12\r\nP1 101 10 30\r\n",
            SixPointsDirections,
            SixPointsStations,
            0.015};
}

// The same polygon with its left angles, 360° less each: the exterior
// angles, whose sum is taken against 180°(N + 2).
PublishedPolygon sixPointsLeft() {
    return {"six_points_left_exterior",
            SixPointsCatalogue,
            "O\r\nP1 10 40 0\r\n335.29\r\nP2 241 57 0\r\n177.79\r\nP3 256 28 0\r\n"
            "257.28\r\nP4 236 38 0\r\n185.82\r\nP5 228 58 30\r\n166.58\r\nP6 217 10 12\r\n"
            "132.12\r\nP1 258 49 30\r\n",
            SixPointsDirections,
            SixPointsStations,
            0.015};
}

class ClosedTraverse : public FormFixture {
  protected:
    ClosedTraverse() { chooseFolder(); }

    std::string listing() const { return folder.read("Thlst.txt"); }

    // The four-point polygon with the manual's tolerance of 1′ per angle.
    void computeFourPoints() {
        const PublishedPolygon polygon = fourPoints();
        folder.write("Obcat.txt", polygon.catalogue);
        folder.write("Thdat.txt", polygon.sheet);
        const auto run =
            testing::runPelgorCli({"compute", folder.path().string(), "--angular", "60"});
        ASSERT_EQ(run.status, 0) << run.messages;
    }
};

TEST_F(ClosedTraverse, PublishedPolygonsComputeToTheirPublishedFigures) {
    for (const PublishedPolygon& polygon : {fourPoints(), sixPointsRight(), sixPointsLeft()}) {
        SCOPED_TRACE(polygon.name);
        folder.write("Obcat.txt", polygon.catalogue);
        folder.write("Thdat.txt", polygon.sheet);
        // The manuals' angular tolerance: 1′ times the square root of N.
        const auto run = testing::runPelgorCli(
            {"compute", folder.path().string(), "--angular", "60", "--abs", "0.5"});
        ASSERT_EQ(run.status, 0) << run.messages;
        EXPECT_EQ(run.messages, "");

        const auto computed = computeFolderTraverse(folder.path(), {60, 0.5, 2000});
        ASSERT_TRUE(std::holds_alternative<ComputedTraverse>(computed));
        const Walk& walk = std::get<ComputedTraverse>(computed).adjustment.walk;
        ASSERT_EQ(walk.legs.size(), polygon.directions.size());
        for (std::size_t i = 0; i < walk.legs.size(); ++i) {
            EXPECT_NEAR(walk.legs[i].leg.direction, polygon.directions[i], 0.1 / 60 + 1e-9)
                << "side " << i;
        }
        std::istringstream result(folder.read("Pelgor.txt"));
        std::size_t count = 0;
        result >> count;
        ASSERT_EQ(count, polygon.stations.size());
        for (const Published& station : polygon.stations) {
            std::string name;
            double x = 0;
            double y = 0;
            double h = 0;
            result >> name >> x >> y >> h;
            EXPECT_NEAR(x, station.x, polygon.coordinateTolerance + 1e-9) << name;
            EXPECT_NEAR(y, station.y, polygon.coordinateTolerance + 1e-9) << name;
        }
    }
}

TEST_F(ClosedTraverse, TheListingNamesThePolygonAndTheSide) {
    computeFourPoints();
    const std::string text = listing();
    EXPECT_NE(text.find(std::string(RightAnglesNote) + "\r\n"), std::string::npos);
    EXPECT_NE(text.find("          замкнутый ход: N =  4, сумма углов =  360  0 54.0, 180(N-2) =  "
                        "360  0  0.0, fb =   54.0 сек.\r\n"),
              std::string::npos)
        << text;
    // The angles as measured, each right angle corrected by −13.5″, the
    // adjoining angle not at all.
    EXPECT_NE(text.find("       A  135 11  0    0.00"), std::string::npos);
    EXPECT_NE(text.find("      P1   95 48 42  -13.50"), std::string::npos);
    EXPECT_NE(text.find("       A   87 19 24  -13.50"), std::string::npos);
    EXPECT_NE(text.find("mb(доп.) =  0  2  0.0"), std::string::npos);  // 60″ times sqrt(4)
}

TEST_F(ClosedTraverse, TheComputationSheetSumsThePolygonsAngles) {
    computeFourPoints();
    const auto computed = computeFolderTraverse(folder.path(), {60, 0.10, 2000});
    ASSERT_TRUE(std::holds_alternative<ComputedTraverse>(computed));
    const ComputationSheet sheet = computationSheet(std::get<ComputedTraverse>(computed), nullptr);
    EXPECT_EQ(sheet.kind, kindDescription(true, false, false, true));
    EXPECT_EQ(sheet.controlPoints.rows.size(), 2u);  // O and A, A not twice
    EXPECT_EQ(sheet.summary.front(),
              "Σβ изм. = 360°00′54.0″    Σβ теор. = 180°(N − 2) = 360°00′00.0″    fβ = "
              "0°00′54.0″    fβ доп. = 60″ · √4 = 0°02′00.0″");
    const auto cell = [](const SheetCells& cells, SheetColumn column) {
        return cells[static_cast<std::size_t>(column)];
    };
    EXPECT_EQ(cell(sheet.sums, SheetColumn::MeasuredAngle), "360°00′54.0″");
    EXPECT_EQ(cell(sheet.sums, SheetColumn::CorrectedAngle), "360°00′00.0″");
    // The adjoining angle keeps its value; the last row is A again, closed.
    const SheetRow& first = sheet.rows[2];
    EXPECT_EQ(cell(first.cells, SheetColumn::Point), "A");
    EXPECT_EQ(cell(first.cells, SheetColumn::MeasuredAngle),
              cell(first.cells, SheetColumn::CorrectedAngle));
    EXPECT_EQ(cell(sheet.rows.back().cells, SheetColumn::Point), "A");
    EXPECT_EQ(cell(sheet.rows.back().cells, SheetColumn::X), "4021.540");
}

// adjust holds the start point and the first side and checks the polygon
// by its three conditions; the start point is not listed twice.
TEST_F(ClosedTraverse, AdjustNamesThePolygonsConditions) {
    computeFourPoints();
    const auto run = testing::runPelgorCli({"adjust", folder.path().string()});
    ASSERT_EQ(run.status, 0) << run.messages;
    const std::string text = folder.read("Pelgor_mnk.txt");
    EXPECT_NE(text.find("Исходные пункты (неподвижны): O, A\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Число избыточных измерений 3 (условия: сумма углов полигона, суммы "
                        "приращений X и Y)"),
              std::string::npos);
    EXPECT_NE(text.find("      P3      4092.255      2890.249"), std::string::npos);
}

// 42″ lies beyond 20″·√4 and within 20″·√5: the polygon's tolerance warns.
TEST_F(ClosedTraverse, AMisclosureBeyondTheSquareRootOfNIsWarned) {
    const PublishedPolygon polygon = fourPoints();
    folder.write("Obcat.txt", polygon.catalogue);
    std::string sheet = polygon.sheet;
    sheet.replace(sheet.find("A 87 19 24"), 10, "A 87 19 12");  // fβ = 54″ − 12″
    folder.write("Thdat.txt", sheet);
    const auto run = testing::runPelgorCli({"compute", folder.path().string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.messages.find("Углы не в допуске !!!"), std::string::npos) << run.messages;
    EXPECT_NE(listing().find("fb =   42.0 сек."), std::string::npos);
}

TEST_F(ClosedTraverse, ASheetEndingAtAnotherPointsAngleIsRefused) {
    const PublishedPolygon polygon = fourPoints();
    folder.write("Obcat.txt", polygon.catalogue);
    std::string sheet = polygon.sheet;
    sheet.replace(sheet.rfind("A 87"), 1, "P1");
    folder.write("Thdat.txt", sheet);
    const auto run = testing::runPelgorCli({"compute", folder.path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find("Проверить структуру, строка 11 файла Thdat.txt"),
              std::string::npos)
        << run.messages;
}

TEST_F(ClosedTraverse, TheNormalLayoutKeepsTheMarkerAndTheClosingLine) {
    folder.write("Obcat.txt", fourPoints().catalogue);
    folder.write("Thdat.txt",
                 "\r\n  углы   правые \r\nO\r\nA 135 11 0\r\n69,24\r\nP1 95 48 42\r\n"
                 "82.49\r\nP2 101 56 0\r\n76.15\r\nP3 74 56 48\r\n105.43\r\nA 87 19 "
                 "24\r\n");
    ASSERT_EQ(testing::runPelgorCli({"normalize-sheet", folder.path().string()}).status, 0);
    const std::string normal =
        "углы правые\r\n       O\r\n       A 135 11  0.0\r\n                     69.240\r\n"
        "      P1  95 48 42.0\r\n                     82.490\r\n      P2 101 56  0.0\r\n"
        "                     76.150\r\n      P3  74 56 48.0\r\n                    105.430\r\n"
        "       A   87 19 24.0\r\n";
    EXPECT_EQ(folder.read("Thdat.txt"), normal);
    EXPECT_EQ(folder.read("Thdat.bak").substr(0, 23), "углы правые\r\n");
    // Normalized again, the sheet stays as it is.
    ASSERT_EQ(testing::runPelgorCli({"normalize-sheet", folder.path().string()}).status, 0);
    EXPECT_EQ(folder.read("Thdat.txt"), normal);
}

}  // namespace
}  // namespace pelgor

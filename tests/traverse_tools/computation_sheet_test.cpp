#include "formats/computation_sheet.hpp"

#include <gtest/gtest.h>

#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

using Column = SheetColumn;

const std::string& cellOf(const SheetCells& cells, Column column) {
    return cells[static_cast<std::size_t>(column)];
}

TEST(Millimetres, AreTheListingsMetresWithThePointTakenOut) {
    const struct {
        double metres;
        const char* text;
    } cases[] = {{-0.004, "-4"}, {0.012, "12"},      {0.0125, "13"}, {0.0004, "0"},
                 {-0.0004, "0"}, {12.3456, "12346"}, {0, "0"},       {-1.0, "-1000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(millimetresText(c.metres), c.text) << c.metres;
    }
}

class ComputationSheetModel : public testing::ExampleTraverse {};

// The example: rows alternate between points and legs, from the start
// orientation point to the end orientation point; the corrected angles sum
// to the theoretical sum, and the corrected increments to the catalogue's.
TEST_F(ComputationSheetModel, TheExampleRowsAndSums) {
    const ComputedTraverse c = computed();
    const ComputationSheet sheet = computationSheet(c, nullptr);
    const std::size_t points = traverse.stations.size() + 4;
    ASSERT_EQ(sheet.rows.size(), 2 * points - 1);
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        EXPECT_EQ(sheet.rows[i].kind, i % 2 == 0 ? SheetRow::Point : SheetRow::Leg) << i;
    }
    const SheetRow& start = sheet.rows[2];
    EXPECT_EQ(cellOf(start.cells, Column::Point), "pp1111");
    EXPECT_EQ(cellOf(start.cells, Column::MeasuredAngle), "56°25′48.1″");
    EXPECT_EQ(cellOf(start.corrections, Column::MeasuredAngle), "+2.69");
    EXPECT_EQ(cellOf(start.cells, Column::CorrectedAngle), "56°25′50.8″");
    const SheetRow& firstLeg = sheet.rows[3];
    EXPECT_EQ(cellOf(firstLeg.cells, Column::Direction), "113°12′57.2″");
    EXPECT_EQ(cellOf(firstLeg.cells, Column::Distance), "125.122");
    EXPECT_EQ(cellOf(firstLeg.cells, Column::ComputedDx), "-49.323");
    EXPECT_EQ(cellOf(firstLeg.corrections, Column::ComputedDx), "+5");
    EXPECT_EQ(cellOf(firstLeg.corrections, Column::ComputedDy), "-3");
    EXPECT_EQ(cellOf(firstLeg.cells, Column::CorrectedDx), "-49.318");
    EXPECT_EQ(cellOf(sheet.rows.back().cells, Column::Point), "pp4444");

    EXPECT_EQ(cellOf(sheet.sums, Column::Distance), "654.267");
    EXPECT_EQ(cellOf(sheet.sums, Column::ComputedDx), "-368.326");
    EXPECT_EQ(cellOf(sheet.sums, Column::CorrectedDx), "-368.300");
    EXPECT_EQ(cellOf(sheet.sums, Column::CorrectedDy), "247.650");
    // Σβ measured exceeds the theoretical sum by f = -24.2″ (the correction's opposite).
    EXPECT_NE(sheet.summary.front().find("fβ = -0°00′24.2″"), std::string::npos)
        << sheet.summary.front();
    EXPECT_TRUE(sheet.warnings.empty());
    EXPECT_FALSE(sheet.accuracy);
}

// A measured angle keeps its tenth of a second, which the listing rounds away.
TEST_F(ComputationSheetModel, AnglesKeepTheirTenthsOfASecond) {
    traverse.stations[2].angle.seconds += 0.5;  // T3: 195 12 0.5
    const ComputedTraverse c = computed();
    const ComputationSheet sheet = computationSheet(c, nullptr);
    const SheetRow& t3 = sheet.rows[2 + 2 * 3];
    EXPECT_EQ(cellOf(t3.cells, Column::Point), "T3");
    EXPECT_EQ(cellOf(t3.cells, Column::MeasuredAngle), "195°12′00.5″");
}

// Angles out of tolerance: the listing's warning under the table (the
// adjusted traverse closes, so its lines are in tolerance).
TEST_F(ComputationSheetModel, OutOfToleranceAnglesCarryTheListingsWarning) {
    traverse.stations[2].angle.minutes += 2;
    const ComputedTraverse c = computed();
    const ComputationSheet sheet = computationSheet(c, nullptr);
    EXPECT_EQ(sheet.warnings, std::vector<std::string>{"Углы не в допуске !!!"});
}

}  // namespace
}  // namespace pelgor

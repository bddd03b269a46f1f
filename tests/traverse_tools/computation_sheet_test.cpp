#include "formats/computation_sheet.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "traverse/traverse_through.hpp"
#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

using Column = SheetColumn;

const std::string& cellOf(const SheetCells& cells, Column column) {
    return cells[static_cast<std::size_t>(column)];
}

// The sheet read back as an office checks it: every figure in whole units of
// its printed digits (millimetres, tenths of a second).
double unitsOf(const std::string& text) {
    if (text.find("°") == std::string::npos) {
        std::string digits = text;
        std::erase(digits, '.');
        return std::stod(digits);
    }
    const bool negative = text.starts_with('-');
    const std::size_t degreeMark = text.find("°");
    const std::size_t minuteMark = text.find("′");
    const double degrees = std::stod(text.substr(negative ? 1 : 0, degreeMark));
    const double minutes = std::stod(text.substr(degreeMark + 2, minuteMark - degreeMark - 2));
    std::string seconds = text.substr(minuteMark + 3, text.find("″") - minuteMark - 3);
    std::erase(seconds, '.');
    const double tenths = degrees * 36000 + minutes * 600 + std::stod(seconds);
    return negative ? -tenths : tenths;
}

double unitsIn(const ComputationSheet& sheet, const std::string& label) {
    for (const std::string& line : sheet.summary) {
        const std::size_t at = line.find(label + " = ");
        if (at != std::string::npos) {
            const std::size_t from = at + label.size() + 3;
            const std::size_t to = line.find_first_of(" ", from + 1);
            return unitsOf(line.substr(from, to == std::string::npos ? to : to - from));
        }
    }
    ADD_FAILURE() << label << " not in the summary";
    return 0;
}

// Checks every column, correction and sum of the sheet against the printed
// figures it comes from.
void expectSheetAddsUp(const ComputationSheet& sheet, bool linesChecked) {
    const auto at = [](const SheetCells& cells, Column column) {
        return cells[static_cast<std::size_t>(column)];
    };
    const auto units = [&](const SheetCells& cells, Column column) {
        return unitsOf(at(cells, column));
    };
    // A kind that corrects no angle prints no zero correction above one,
    // nor one that corrects no increment above an increment (the rounding of
    // the printed digits may leave one); a blank correction is none.
    const bool anglesCorrected = !at(sheet.sums, Column::MeasuredAngle).empty();
    const auto correction = [&](const SheetCells& corrections, Column column, bool corrected) {
        if (corrected || !at(corrections, column).empty()) {
            EXPECT_TRUE(corrected || units(corrections, column) != 0) << static_cast<int>(column);
            return units(corrections, column);
        }
        return 0.0;
    };
    std::map<Column, double> sums;
    double directionBefore = 0;
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        const SheetRow& row = sheet.rows[i];
        SCOPED_TRACE("row " + std::to_string(i) + " " + at(row.cells, Column::Point));
        if (row.kind == SheetRow::Point && !at(row.cells, Column::MeasuredAngle).empty()) {
            const double measured = units(row.cells, Column::MeasuredAngle);
            const double corrected = units(row.cells, Column::CorrectedAngle);
            EXPECT_EQ(corrected, measured + correction(row.corrections, Column::MeasuredAngle,
                                                       anglesCorrected));
            const double after = units(sheet.rows[i + 1].cells, Column::Direction);
            EXPECT_EQ(std::fmod(directionBefore + 180 * 36000 + corrected, 360 * 36000), after);
            sums[Column::MeasuredAngle] += measured;
            sums[Column::CorrectedAngle] += corrected;
        }
        if (row.kind == SheetRow::Leg) {
            directionBefore = units(row.cells, Column::Direction);
        }
        if (row.kind != SheetRow::Leg || at(row.cells, Column::Distance).empty()) {
            continue;
        }
        for (const auto& [computed, corrected, coordinate] :
             {std::tuple{Column::ComputedDx, Column::CorrectedDx, Column::X},
              std::tuple{Column::ComputedDy, Column::CorrectedDy, Column::Y}}) {
            EXPECT_EQ(
                units(row.cells, corrected),
                units(row.cells, computed) + correction(row.corrections, computed, linesChecked));
            EXPECT_EQ(units(row.cells, corrected), units(sheet.rows[i + 1].cells, coordinate) -
                                                       units(sheet.rows[i - 1].cells, coordinate));
            sums[computed] += units(row.cells, computed);
            sums[corrected] += units(row.cells, corrected);
        }
        sums[Column::Distance] += units(row.cells, Column::Distance);
    }
    for (const auto& [column, sum] : sums) {
        // Only a traverse oriented at both ends sums its angles.
        if (!at(sheet.sums, column).empty()) {
            EXPECT_EQ(units(sheet.sums, column), sum) << static_cast<int>(column);
        }
    }
    if (sums.contains(Column::MeasuredAngle) && !at(sheet.sums, Column::MeasuredAngle).empty()) {
        EXPECT_EQ(unitsIn(sheet, "fβ"), sums[Column::MeasuredAngle] - sums[Column::CorrectedAngle]);
    }
    if (linesChecked) {
        EXPECT_EQ(unitsIn(sheet, "fx"), sums[Column::ComputedDx] - sums[Column::CorrectedDx]);
        EXPECT_EQ(unitsIn(sheet, "fy"), sums[Column::ComputedDy] - sums[Column::CorrectedDy]);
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
    EXPECT_EQ(cellOf(start.corrections, Column::MeasuredAngle), "+2.7");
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
    // The column's sum as printed (the listing's ΣΔX, -368.326, sums unrounded increments).
    EXPECT_EQ(cellOf(sheet.sums, Column::ComputedDx), "-368.327");
    EXPECT_EQ(cellOf(sheet.sums, Column::ComputedDy), "247.666");
    EXPECT_EQ(cellOf(sheet.sums, Column::CorrectedDx), "-368.300");
    EXPECT_EQ(cellOf(sheet.sums, Column::CorrectedDy), "247.650");
    // Σβ theoretical from the printed directions: fβ -24.3″ where the listing's is -24.2″.
    EXPECT_EQ(unitsIn(sheet, "fβ"), -243);
    EXPECT_EQ(unitsIn(sheet, "fx"), -27);
    EXPECT_EQ(unitsIn(sheet, "fy"), 16);
    EXPECT_NE(sheet.summary[2].find("f(abs) = 0.031 м    f(отн.) = 1 : 20847"), std::string::npos)
        << sheet.summary[2];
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

// Each misclosure beyond its tolerance says so beside it; equality passes.
TEST_F(ComputationSheetModel, FiguresBeyondTheirToleranceSaySo) {
    const struct {
        const char* name;
        Tolerances tolerances;
        const char* angles;
        const char* lines;
    } cases[] = {
        {"all_within",
         {20, 0.10, 3000},
         "fβ = -0°00′24.3″    fβ доп.",
         "f(abs) = 0.031 м    f(отн.) = 1 : 20847"},
        {"at_the_tolerances",
         {8.1, 0.031, 20847},
         "fβ = -0°00′24.3″    fβ доп.",
         "f(abs) = 0.031 м    f(отн.) = 1 : 20847"},
        {"all_beyond",
         {8, 0.030, 20848},
         "fβ = -0°00′24.3″ не в допуске    fβ доп.",
         "f(abs) = 0.031 м не в допуске    f(отн.) = 1 : 20847 не в допуске"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ComputationSheet sheet =
            computationSheet(*adjustByCompassRule(traverse, c.tolerances), nullptr);
        EXPECT_NE(sheet.summary[0].find(c.angles), std::string::npos) << sheet.summary[0];
        EXPECT_NE(sheet.summary[2].find(c.lines), std::string::npos) << sheet.summary[2];
    }
}

// A 40-station traverse whose distances are a few millimetres long and whose
// angles are off by tenths of a second, so that every kind of sheet has
// misclosures to spread and increments to round.
Traverse bentTraverseWithErrors() {
    Traverse traverse = testing::traverseThrough(testing::bentTraversePoints(40));
    for (std::size_t leg = 0; leg <= traverse.stations.size(); ++leg) {
        traverse.distanceOf(leg) += 0.004 * std::sin(leg * 2.1) - 0.0003;
    }
    for (std::size_t point = 0; point < traverse.stations.size() + 2; ++point) {
        traverse.angleAt(point).seconds += std::round(30 * std::sin(point * 0.7)) / 10;
    }
    return traverse;
}

TEST_F(ComputationSheetModel, EveryKindOfSheetAddsUpAsPrinted) {
    const struct {
        const char* name;
        Traverse traverse;
        TraverseKind kind;
    } cases[] = {
        {"the_example", traverse, {}},
        {"forty_stations", bentTraverseWithErrors(), {}},
        {"forty_stations_start_by_coordinates",
         bentTraverseWithErrors(),
         {StartKind::Coordinates, EndKind::Oriented, false}},
        {"forty_stations_end_by_coordinates",
         bentTraverseWithErrors(),
         {StartKind::Oriented, EndKind::Coordinates, false}},
        {"forty_stations_open_end",
         bentTraverseWithErrors(),
         {StartKind::Oriented, EndKind::Coordinates, true}},
        {"forty_stations_turned_onto_the_chord",
         bentTraverseWithErrors(),
         {StartKind::Coordinates, EndKind::Coordinates, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Traverse t = c.traverse;
        t.kind = c.kind;
        const ComputationSheet sheet =
            computationSheet(*adjustByCompassRule(t, defaultTolerances()), nullptr);
        expectSheetAddsUp(sheet, c.kind.endKnown());
    }
}

// A 40-station traverse spreads fx of a few millimetres: the corrections
// print where the share rounds to a millimetre, not 0 everywhere.
TEST(ComputationSheet, SmallMisclosuresShowAsCorrections) {
    const ComputationSheet sheet = computationSheet(
        *adjustByCompassRule(bentTraverseWithErrors(), defaultTolerances()), nullptr);
    double corrections = 0;
    for (const SheetRow& row : sheet.rows) {
        if (row.kind == SheetRow::Leg && !cellOf(row.cells, Column::Distance).empty()) {
            corrections += std::fabs(unitsOf(cellOf(row.corrections, Column::ComputedDx)));
        }
    }
    EXPECT_NE(unitsIn(sheet, "fx"), 0);
    EXPECT_GE(corrections, std::fabs(unitsIn(sheet, "fx")));
}

}  // namespace
}  // namespace pelgor

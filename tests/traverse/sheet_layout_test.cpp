#include "traverse/sheet_layout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelgor {
namespace {

constexpr auto One = LineShape::OneNumber;
constexpr auto Word = LineShape::OneWord;
constexpr auto Many = LineShape::SeveralWords;

TEST(SheetLayout, TheSecondLineAndTheLineBeforeTheLastSayTheKinds) {
    struct Case {
        const char* name;
        std::vector<LineShape> lines;
        StartKind start;
        EndKind end;
        std::size_t stations;
    };
    const Case cases[] = {
        {"todays_without_stations",
         {One, Many, One, Many, One},
         StartKind::Oriented,
         EndKind::Oriented,
         0},
        {"todays_with_two",
         {One, Many, One, Many, One, Many, One, Many, One},
         StartKind::Oriented,
         EndKind::Oriented,
         2},
        {"oriented_start_coordinate_end",
         {One, Many, One, Many, One, One},
         StartKind::Oriented,
         EndKind::Coordinates,
         1},
        {"coordinate_start_oriented_end",
         {One, One, Many, One, Many, One},
         StartKind::Coordinates,
         EndKind::Oriented,
         1},
        {"coordinates_only",
         {One, One, Many, One, Many, One, One},
         StartKind::Coordinates,
         EndKind::Coordinates,
         2},
        // One leg from an oriented start: a polar point when its end is new.
        {"one_leg_hanging", {One, Many, One, One}, StartKind::Oriented, EndKind::Coordinates, 0},
        // A name with blanks on the first or last line changes nothing.
        {"names_with_blanks",
         {Many, One, Many, One, Many},
         StartKind::Coordinates,
         EndKind::Coordinates,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = sheetLayoutOf(c.lines);
        ASSERT_TRUE(layout.has_value());
        EXPECT_EQ(layout->start, c.start);
        EXPECT_EQ(layout->end, c.end);
        EXPECT_EQ(layout->stationCount, c.stations);
        EXPECT_EQ(layout->lineCount(), c.lines.size());
        // The kinds of the lines agree with the shapes they were read from.
        for (std::size_t i = 1; i + 1 < c.lines.size(); ++i) {
            EXPECT_EQ(layout->kindOfLine(i),
                      c.lines[i] == Many ? LineKind::Angle : LineKind::Distance)
                << "line " << i;
        }
        EXPECT_EQ(layout->kindOfLine(0), LineKind::Name);
        EXPECT_EQ(layout->kindOfLine(c.lines.size() - 1), LineKind::Name);
    }
}

TEST(SheetLayout, LinesThatFitNoKindAreRefused) {
    const std::vector<std::vector<LineShape>> refused = {
        {},
        {One},
        {One, One},
        {One, Many, One},                   // oriented start needs four lines at least
        {One, Many, One, Many, Many, One},  // both ends oriented: an even count
        {One, One, Many, One},              // one leg to an oriented end, no station
        {One, One, One},                    // coordinates only, no station
        {One, One, Many, One, One, One},    // coordinates only: an odd count
    };
    for (const auto& lines : refused) {
        EXPECT_FALSE(sheetLayoutOf(lines).has_value()) << lines.size() << " lines";
    }
}

TEST(SheetLayout, AnAngleLineAtTheStartPointLastClosesTheTraverse) {
    const std::vector<LineShape> closed = {One, Many, One, Many, One, Many, One, Many};
    const auto layout = sheetLayoutOf(closed, SingleLeg::Refused, LastLine::AngleAtStart);
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->start, StartKind::Oriented);
    EXPECT_EQ(layout->end, EndKind::Closed);
    EXPECT_EQ(layout->stationCount, 2u);
    EXPECT_EQ(layout->lineCount(), closed.size());
    EXPECT_EQ(layout->kindOfLine(0), LineKind::Name);
    EXPECT_EQ(layout->kindOfLine(closed.size() - 1), LineKind::Angle);

    // The same lines ending at another point: a name line with blanks, which
    // the line check refuses.
    EXPECT_EQ(sheetLayoutOf(closed)->end, EndKind::Coordinates);
    // A leg there and back, and a start by coordinates only, close nothing.
    EXPECT_FALSE(
        sheetLayoutOf(std::vector{One, Many, One, Many}, SingleLeg::Taken, LastLine::AngleAtStart));
    EXPECT_EQ(sheetLayoutOf(std::vector{One, One, Many, One, Many}, SingleLeg::Refused,
                            LastLine::AngleAtStart)
                  ->end,
              EndKind::Coordinates);
}

TEST(SheetLayout, TheLastLineClosesOnlyOnTheStartPointsName) {
    EXPECT_EQ(lastLineOf("B 56 25 48", "  B  90 0 0"), LastLine::AngleAtStart);
    EXPECT_EQ(lastLineOf("B 56 25 48", "C 90 0 0"), LastLine::Other);
    EXPECT_EQ(lastLineOf("B 56 25 48", "B"), LastLine::Other);
    EXPECT_EQ(lastLineOf("125.122", "B 90 0 0"), LastLine::Other);
    EXPECT_EQ(lastLineOf("B 56 25 48", "B 90 0 0 1"), LastLine::Other);
}

TEST(SheetLayout, TheRefusalNamesEveryKindTaken) {
    const std::string message = sheetStructureMessage(6);
    EXPECT_EQ(message.rfind("Проверить структуру: в файле Thdat.txt непустых строк 6, а должно "
                            "быть 2k + 5",
                            0),
              0u);
    for (const char* kind : {"2k + 4 строк", "без пункта 1исх", "без обоих", "2k + 3 строк",
                             "висячего хода", "замкнутый ход"}) {
        EXPECT_NE(message.find(kind), std::string::npos) << kind;
    }
}

}  // namespace
}  // namespace pelgor

#include "network/sheet_text.hpp"

#include <gtest/gtest.h>

namespace pelgor {
namespace {

// The kinds a system's sheet may have, read from typed texts (blank lines,
// tabs, decimal commas, CR LF): the ends it is oriented at, its stations and
// the lines its names stand on.
TEST(SystemSheetText, ReadsEveryKindIncludingASingleLeg) {
    const struct {
        const char* what;
        const char* text;
        bool orientedStart;
        bool orientedEnd;
        std::size_t stations;
        int endLine;
    } cases[] = {
        {"both ends oriented", "O1\nK1 10 20 30\n\n100,5\nA1 180 0 0\n200.25\nN1\t90 0 0\nO2\n",
         true, true, 1, 7},
        {"coordinates at the start", "K1\r\n100.5\r\nA1 180 0 0\r\n200.25\r\nN1 90 0 0\r\nO2\r\n",
         false, true, 1, 5},
        {"coordinates only", "K1\n100.5\nA1 180 0 0\n200.25\nN1\n", false, false, 1, 5},
        {"a single leg between two points", "N1\n\n312.04\nK2\n", false, false, 0, 4},
        {"a single leg from an oriented start", "O1\nK1 10 20 30\n312.04\nN1\n", true, false, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = systemSheetFromText(c.text, "t.txt");
        ASSERT_TRUE(std::holds_alternative<SystemSheet>(read))
            << std::get<SystemRefusal>(read).message;
        const auto& sheet = std::get<SystemSheet>(read);
        EXPECT_EQ(sheet.startOrientation.has_value(), c.orientedStart);
        EXPECT_EQ(sheet.endOrientation.has_value(), c.orientedEnd);
        EXPECT_EQ(sheet.stations.size(), c.stations);
        EXPECT_EQ(sheet.distances.size(), c.stations + 1);
        EXPECT_EQ(sheet.end.line, c.endLine);
    }
    const auto sheet = std::get<SystemSheet>(systemSheetFromText(
        "O1\nK1 10 20 30,5\n100,5\nA1 180 0 0\n200.25\nN1 90 0 0\nO2\n", "t.txt"));
    EXPECT_EQ(sheet.start.name, "K1");
    EXPECT_DOUBLE_EQ(sheet.startAngle.seconds, 30.5);
    EXPECT_DOUBLE_EQ(sheet.distances[0], 100.5);
    EXPECT_EQ(sheet.stations[0].point.name, "A1");
    EXPECT_EQ(sheet.endOrientation->name, "O2");

    // A sheet of right angles gives the system their left angles.
    const auto right = std::get<SystemSheet>(systemSheetFromText(
        "углы правые\nO1\nK1 10 20 30,5\n100,5\nA1 180 0 0\n200.25\nN1 90 0 0\nO2\n", "t.txt"));
    EXPECT_DOUBLE_EQ(decimalDegrees(right.startAngle), 360 - decimalDegrees(sheet.startAngle));
    EXPECT_EQ(right.start.line, 3);
}

TEST(SystemSheetText, RefusesNamingTheSheetAndTheLine) {
    const struct {
        const char* what;
        const char* text;
        const char* message;
    } cases[] = {
        {"too few lines", "K1\n100\n",
         "Лист t.txt: 2 непустых строк не складываются ни в один вид хода"},
        {"an even count with both ends oriented", "O1\nK1 0 0 0\n100\nA1 0 0 0\nN1 0 0 0\nO2\n",
         "Лист t.txt: 6 непустых строк не складываются ни в один вид хода"},
        {"a distance that does not read", "K1\n100\nA1 180 0 0\n2OO\nN1\n",
         "Лист t.txt, строка 4: ожидается строка с длиной линии"},
        {"an angle that does not read", "O1\nK1 10 2O 30\n100\nN1\n",
         "Лист t.txt, строка 2: ожидается строка с именем точки и углом (градусы, минуты, "
         "секунды)"},
        {"an infinite distance", "K1\ninf\nA1 180 0 0\n200\nN1\n",
         "Лист t.txt, строка 2: ожидается строка с длиной линии"},
        {"a closed traverse", "O1\nK1 10 20 30\n100\nA1 90 0 0\n\n200\nK1 270 0 0\n",
         "Лист t.txt, строка 7: замкнутый ход (последняя строка — угол на начальном пункте K1) в "
         "систему ходов не входит: вычислите его отдельно"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto read = systemSheetFromText(c.text, "t.txt");
        ASSERT_TRUE(std::holds_alternative<SystemRefusal>(read));
        EXPECT_EQ(std::get<SystemRefusal>(read).message, c.message);
    }
}

}  // namespace
}  // namespace pelgor

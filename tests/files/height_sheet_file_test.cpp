#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "files/height_sheet_file.hpp"
#include "heights/leg_observations.hpp"

namespace pelgor {
namespace {

HeightSheet read(const std::string& text) {
    auto sheet = readHeightSheet(text, "Thdat_h.txt");
    if (const auto* stop = std::get_if<Stop>(&sheet)) {
        ADD_FAILURE() << stop->message;
        return {};
    }
    return std::get<HeightSheet>(sheet);
}

TEST(HeightSheetFile, PairsEverySheetWithItsHeightSheet) {
    EXPECT_EQ(heightSheetName("Thdat.txt"), "Thdat_h.txt");
    EXPECT_EQ(heightSheetName("hod2.txt"), "hod2_h.txt");
    EXPECT_EQ(heightSheetName("Thdat.bak"), "Thdat_h.bak");
    EXPECT_EQ(heightSheetName("hod"), "hod_h");
}

// Typed with irregular blanks, a decimal comma, an empty line, a tab and a
// name longer than 8 bytes; the normal layout keeps every value, rounded as
// the sheet's own are.
TEST(HeightSheetFile, TypedSheetInItsNormalLayout) {
    const HeightSheet sheet = read(
        "pp1111 T1 накл 1 30 0 1,45 1.6\n"
        "\n"
        "  T1   pp1111  накл  -0 27 48.25 1.55 1.4 125.1234\r\n"
        "T1 T2\tзен 91 12 30 1.52 1.52\n"
        "T2 Station99 прев -0.5084\n");
    ASSERT_EQ(sheet.observations.size(), 4u);
    EXPECT_TRUE(sheet.observations[1].negative);
    EXPECT_EQ(sheet.observations[1].degrees, 0);
    EXPECT_EQ(sheet.observations[1].fileLine, 3u);
    EXPECT_EQ(sheet.observations[3].to, "Station9");
    EXPECT_EQ(heightSheetNormalText(sheet),
              "  pp1111       T1 накл    1 30  0.0  1.450  1.600\r\n"
              "      T1   pp1111 накл   -0 27 48.3  1.550  1.400    125.123\r\n"
              "      T1       T2  зен   91 12 30.0  1.520  1.520\r\n"
              "      T2 Station9 прев     -0.508\r\n");
    // The normal layout reads back to itself.
    EXPECT_EQ(heightSheetNormalText(read(heightSheetNormalText(sheet))),
              heightSheetNormalText(sheet));
}

TEST(HeightSheetFile, RefusesTypingErrorsNamingTheLine) {
    struct Case {
        const char* name;
        std::string line;
        std::string fault;
    };
    const std::vector<Case> cases{
        {"minutes_of_61", "A B накл 1 61 0 1.5 1.5", "минуты 61 вне пределов 0–59"},
        {"vertical_angle_over_90", "A B накл 91 0 0 1.5 1.5", "угол наклона 91 0 0 вне пределов"},
        {"zenith_with_a_sign", "A B зен -91 0 0 1.5 1.5", "градусы -91 вне пределов 0–360"},
        {"unknown_kind", "A B угол 1 0 0 1.5 1.5", "вид измерения \"угол\" не известен"},
        {"negative_instrument_height", "A B накл 1 0 0 -1.5 1.5", "число -1.5 меньше 0"},
        {"unreadable_number", "A B прев 1.2.3", "не удалось прочитать число \"1.2.3\""},
        {"a_number_too_many", "A B прев 1.2 3", "в строке должны быть"},
        {"too_few_words", "A B накл 1 0 0 1.5", "в строке должны быть"},
        {"same_points", "A A прев 1", "пункт стояния и пункт наведения совпадают"},
        {"zero_slope_length", "A B накл 1 0 0 1.5 1.5 0", "наклонное расстояние 0 не больше 0"},
        {"name_the_catalogue_cannot_hold", "A/1 B прев 1", "A/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sheet = readHeightSheet("A B прев 1\r\n\r\n" + c.line + "\r\n", "Thdat_h.txt");
        ASSERT_TRUE(std::holds_alternative<Stop>(sheet));
        const std::string& message = std::get<Stop>(sheet).message;
        EXPECT_EQ(message.rfind("Проверить высоты, строка 3 файла Thdat_h.txt: ", 0), 0u)
            << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
    EXPECT_TRUE(std::holds_alternative<Stop>(readHeightSheet("A B прев \xff\r\n", "Thdat_h.txt")));
}

TEST(LegObservations, PutsEachLineOnItsLegAndRefusesTheRest) {
    const std::vector<std::string> points{"A", "T1", "B"};
    const HeightSheet sheet = read("A T1 прев 1\nT1 A прев -1\nB T1 прев 2\n");
    const auto legs = legObservationsOf(sheet, points, "Thdat_h.txt", "Thdat.txt");
    ASSERT_TRUE(std::holds_alternative<std::vector<LegObservations>>(legs));
    const auto& placed = std::get<std::vector<LegObservations>>(legs);
    EXPECT_EQ(placed[0].forward->difference, 1);
    EXPECT_EQ(placed[0].backward->difference, -1);
    EXPECT_FALSE(placed[1].forward);
    EXPECT_EQ(placed[1].backward->difference, 2);

    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no_such_leg", "A T1 прев 1\nA B прев 1\n",
         "Проверить высоты, строка 2 файла Thdat_h.txt: линии A – B нет в ведомости Thdat.txt"},
        {"measured_twice", "A T1 прев 1\nT1 B прев 1\nA T1 прев 1.1\n",
         "Проверить высоты, строка 3 файла Thdat_h.txt: линия A – T1 с пункта A уже измерена в "
         "строке 1"},
        {"leg_unmeasured", "A T1 прев 1\n",
         "В файле Thdat_h.txt нет превышения линии T1 – B ни в прямом, ни в обратном "
         "направлении: высоты не вычисляются"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refused = legObservationsOf(read(c.text), points, "Thdat_h.txt", "Thdat.txt");
        ASSERT_TRUE(std::holds_alternative<Stop>(refused));
        EXPECT_EQ(std::get<Stop>(refused).message, c.message);
    }
}

}  // namespace
}  // namespace pelgor

#include "files/point_lookup.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::TempFolder;

class PointLookup : public ::testing::Test {
  protected:
    std::optional<CataloguePoint> find(std::string_view name) {
        return lookUpPoint(folder / "Obcat.txt", name);
    }
    TempFolder folder;
};

TEST_F(PointLookup, FindsEveryPointOfTheTestCatalogue) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    const auto pp5555 = find("pp5555");
    ASSERT_TRUE(pp5555.has_value());
    EXPECT_DOUBLE_EQ(pp5555->x, 593350.650);
    EXPECT_DOUBLE_EQ(pp5555->y, 2325201.120);
    EXPECT_DOUBLE_EQ(pp5555->h, 235.222);
    EXPECT_DOUBLE_EQ(find("All")->x, 588240.0);
    EXPECT_DOUBLE_EQ(find("BazaKZM0")->y, 2325500.0);
}

TEST_F(PointLookup, ComparesNamesExactlyAndCaseSensitively) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_FALSE(find("PP5555").has_value());
    EXPECT_FALSE(find("pp555").has_value());
    EXPECT_FALSE(find("7").has_value());  // line 1 is never a point
}

TEST_F(PointLookup, TheFirstOfTwoPointsWithOneNameWins) {
    folder.write("Obcat.txt",
                 "     2\r\n      p1      1.000       2.000    3.000\r\n"
                 "      p1      4.000       5.000    6.000\r\n");
    EXPECT_DOUBLE_EQ(find("p1")->x, 1.0);
}

TEST_F(PointLookup, AnEightByteNameTouchingASevenDigitXIsStillRead) {
    folder.write("Obcat.txt", "     1\r\nBazaKZM01234567.890 2325500.000  215.700\r\n");
    const auto point = find("BazaKZM0");
    ASSERT_TRUE(point.has_value());
    EXPECT_DOUBLE_EQ(point->x, 1234567.890);
}

TEST_F(PointLookup, ACyrillicNameFillsTheEightBytes) {
    folder.write("Obcat.txt", "     1\r\nПунк 10.000 20.000 30.000\r\n");
    EXPECT_DOUBLE_EQ(find("Пунк")->h, 30.0);
}

TEST_F(PointLookup, ABadRecordAfterTheMatchIsNeverRead) {
    folder.write("Obcat.txt",
                 "     2\r\n      p1 1.000 2.000 3.000\r\n      p2 x.000 2.000 3.000\r\n");
    EXPECT_TRUE(find("p1").has_value());
    try {
        find("p3");
        FAIL() << "expected an input/output error";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Obcat.txt\", строка 3"), std::string::npos)
            << error.what();
    }
}

TEST_F(PointLookup, TrailingEmptyLinesEndTheSearch) {
    folder.write("Obcat.txt", "     1\r\n      p1 1.000 2.000 3.000\r\n\r\n\r\n");
    EXPECT_FALSE(find("p2").has_value());
}

TEST(PointNotFoundMessage, QuotesTheName) {
    EXPECT_EQ(pointNotFoundMessage("pp9999"),
              "Пункт с именем :\"pp9999\" в каталоге не найден !!!\nДобавьте пункт в каталог "
              "Obcat.txt (поля под каталогом и кнопка \"Добавить точку в файл obcat.txt\", в "
              "pelgor-cli команда add-point) или исправьте имя в ведомости Thdat.txt");
}

}  // namespace
}  // namespace pelgor

#include "catalogue/point_deletion.hpp"

#include <gtest/gtest.h>

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

class DeletingAPoint : public testing::FormFixture {
  protected:
    DeletingAPoint() { chooseFolder(); }

    ClickOutcome deletePoint(const std::string& name) {
        window.setText(Control::Edit5, name);
        return form.perform(Control::Button5);
    }

    // The example catalogue in its normal layout without the point on `line`.
    static std::string exampleWithout(std::size_t line, std::string_view count) {
        std::vector<std::string> lines =
            splitLines(testing::readTestData("example/Obcat.normal.txt"));
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        lines[0] = count;
        return joinLinesCrLf(lines);
    }
};

TEST_F(DeletingAPoint, TheNamedPointGoesAndTheCatalogueIsNormalized) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_EQ(deletePoint(" pp3333 "), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), exampleWithout(5, "     6"));
    EXPECT_FALSE(folder.has("obv.txt"));
    EXPECT_TRUE(window.shown().empty());
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 6");
    EXPECT_TRUE(window.isEnabled(Control::Button5));
    EXPECT_EQ(window.text(Control::Edit5), " pp3333 ");
}

// A catalogue the normalization would refuse is refused before anything is
// written: the catalogue, an earlier backup and the folder stay as they were.
TEST_F(DeletingAPoint, ACatalogueThatCannotBeReadIsRefusedBeforeWriting) {
    const struct {
        const char* name;
        std::string catalogue;
        std::string message;
    } cases[] = {
        {"utf16",
         std::string("\xFF\xFE"
                     "2\0\r\0\n\0",
                     8),
         "UTF-8"},
        {"two_numbers", "2\r\npp1 1 2 3\r\npp2 4 5\r\n", "строка 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Obcat.txt", c.catalogue);
        folder.write("obcat.bak", "an earlier backup\r\n");
        window.clearShown();
        EXPECT_EQ(deletePoint("pp1"), ClickOutcome::Stopped);
        EXPECT_EQ(folder.read("Obcat.txt"), c.catalogue);
        EXPECT_EQ(folder.read("obcat.bak"), "an earlier backup\r\n");
        EXPECT_FALSE(folder.has("obv.txt"));
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_NE(window.messages()[0].find(c.message), std::string::npos) << window.messages()[0];
    }
}

// A point in the count line's place is a point: deleting another keeps it,
// deleting it removes it.
TEST_F(DeletingAPoint, APointInTheCountLinesPlaceIsAPoint) {
    folder.write("Obcat.txt", "pp1 1 2 3\r\npp2 4 5 6\r\n");
    EXPECT_EQ(deletePoint("pp2"), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     pp1      1.000       2.000    3.000\r\n");
    folder.write("Obcat.txt", "pp1 1 2 3\r\npp2 4 5 6\r\n");
    EXPECT_EQ(deletePoint("pp1"), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     pp2      4.000       5.000    6.000\r\n");
}

// Decimal commas are read as the normalization reads them.
TEST_F(DeletingAPoint, DecimalCommasAreTaken) {
    folder.write("Obcat.txt", "2\r\npp1 1,5 2 3\r\npp2 4 5,25 6\r\n");
    EXPECT_EQ(deletePoint("pp1"), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     pp2      4.000       5.250    6.000\r\n");
}

// A name not in the catalogue still rewrites it: blank lines go, a long name
// is cut, and the normalization that follows recounts it.
TEST_F(DeletingAPoint, ANameNotInTheCatalogueStillRewritesIt) {
    folder.write("Obcat.txt",
                 "2\r\n"
                 "  All 588240 2254100 322.5\r\n"
                 "\r\n"
                 "VeryLongName 1.5 2 3\n");
    EXPECT_EQ(deletePoint("zzz"), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Obcat.txt"),
              "     2\r\n     All 588240.000 2254100.000  322.500\r\n"
              "VeryLong      1.500       2.000    3.000\r\n");
    EXPECT_FALSE(folder.has("obv.txt"));
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"В файле Obcat.txt нет точки с именем zzz"});
}

TEST_F(DeletingAPoint, AnEmptyTargetRemovesNothing) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_EQ(deletePoint(""), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(), std::vector<std::string>{"В файле Obcat.txt нет точки с именем "});
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_FALSE(folder.has("obv.txt"));
}

TEST_F(DeletingAPoint, WithoutACatalogueNothingIsWritten) {
    EXPECT_EQ(deletePoint("All"), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(), std::vector<std::string>{"В каталоге нет файла Obcat.txt"});
    EXPECT_FALSE(folder.has("Obcat.txt"));
    EXPECT_FALSE(folder.has("obcat.bak"));
    EXPECT_FALSE(folder.has("obv.txt"));
}

TEST_F(DeletingAPoint, EveryLineOfTheNameGoesAndTheUserLearnsHowMany) {
    folder.write("Obcat.txt", "3\r\npp1 1 2 3\r\nAll 4 5 6\r\n  pp1 7 8 9\r\n");
    EXPECT_EQ(deletePoint("pp1"), ClickOutcome::Completed);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"Из файла Obcat.txt удалено точек с именем pp1: 2"});
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     All      4.000       5.000    6.000\r\n");
}

// Values wider than their fields are rewritten whole and still apart, so the
// closing normalization can read every kept point.
TEST_F(DeletingAPoint, ValuesWiderThanTheirFieldsStayApart) {
    folder.write("Obcat.txt", "2\r\nA 1 2 3\r\nBazaKZM0 1234567890.5 2 123456789.5\r\n");
    EXPECT_EQ(deletePoint("A"), ClickOutcome::Completed);
    EXPECT_TRUE(window.shown().empty());
    EXPECT_EQ(folder.read("Obcat.txt"),
              "     1\r\nBazaKZM0 1234567890.500       2.000 123456789.500\r\n");
}

// A line that is not a point line is found before anything is written, and
// named in the user's file, not in a scratch file.
TEST_F(DeletingAPoint, AnUnreadableLineLeavesTheCatalogueWhole) {
    const std::string catalogue = "2\r\nAll 1 2 3\r\npp1 abc 2 3\r\n";
    folder.write("Obcat.txt", catalogue);
    EXPECT_EQ(deletePoint("All"), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"Проверить структуру, строка 3:\npp1 abc 2 3"});
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
    EXPECT_FALSE(folder.has("obcat.bak"));
    EXPECT_FALSE(folder.has("obv.txt"));
}

}  // namespace
}  // namespace pelgor

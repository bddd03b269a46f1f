#include "catalogue/stations_to_catalogue.hpp"

#include <gtest/gtest.h>

#include "catalogue/catalogue_text.hpp"
#include "core/point_line.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

const std::string Hyphens = "---------------------------";

class StationsIntoTheCatalogue : public testing::FormFixture {
  protected:
    StationsIntoTheCatalogue() {
        chooseFolder();
        window.setEnabled(Control::Button18, true);  // as a computation leaves it
        window.setPaneLines(Control::Memo3, {"listing"});
    }

    // A result file with two stations.
    void writeResult() {
        folder.write("Pelgor.txt", "         2\r\n" + pointLine("T1", 593700.5, 2325000.25, 220) +
                                       "\r\n" + pointLine("T2", 593650, 2325080, 221.5) + "\r\n");
    }
};

TEST_F(StationsIntoTheCatalogue, AMissingFileIsReportedAndNothingChanges) {
    struct Case {
        const char* name;
        bool catalogue;
        bool result;
        std::string message;
    };
    const Case cases[] = {
        {"no_catalogue", false, true, "В каталоге нет файла  Obcat.txt"},
        {"no_result_file", true, false, "В каталоге нет файла  Pelgor.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder cleanFolder;
        form.session.WorkingDirectory = cleanFolder.path().string();
        window.clearShown();
        if (c.catalogue) {
            cleanFolder.write("Obcat.txt", "0\r\n");
        }
        if (c.result) {
            cleanFolder.write("Pelgor.txt", "0\r\n");
        }
        EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Stopped);
        EXPECT_EQ(window.messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(window.isEnabled(Control::Button18));
        EXPECT_EQ(window.paneLines(Control::Memo3), std::vector<std::string>{"listing"});
        if (c.catalogue) {
            EXPECT_EQ(cleanFolder.read("Obcat.txt"), "0\r\n");
        }
    }
}

TEST_F(StationsIntoTheCatalogue, StationsAreAppendedAndAppendedAgainOnASecondRun) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    writeResult();
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);

    const std::string stations =
        "      T1 593700.500 2325000.250  220.000\r\n"
        "      T2 593650.000 2325080.000  221.500\r\n";
    std::string expected = testing::readTestData("example/Obcat.normal.txt") + stations;
    expected.replace(0, 6, "     9");
    EXPECT_EQ(folder.read("Obcat.txt"), expected);
    EXPECT_EQ(window.paneLines(Control::Memo3), (std::vector<std::string>{"listing", Hyphens}));
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 9");
    EXPECT_FALSE(window.isEnabled(Control::Button18));
    EXPECT_TRUE(window.isEnabled(Control::Button5));
    EXPECT_TRUE(window.shown().empty());

    // A programmatic click runs even while the button is disabled: the same
    // stations go in twice, and the user is told which and what follows.
    EXPECT_EQ(form.click(Control::Button18), CommandResult::Completed);
    expected += stations;
    expected.replace(0, 6, "     11");
    EXPECT_EQ(folder.read("Obcat.txt"), expected);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{
                  "Точки хода записаны в каталоге Obcat.txt не один раз: T1, T2. При вычислении "
                  "из каталога берется первая запись пункта с таким именем."});
}

TEST_F(StationsIntoTheCatalogue, AResultWithItsCountOnlyAppendsNothing) {
    folder.write("Obcat.txt", "1\r\nAll 1 2 3\r\n");
    folder.write("Pelgor.txt", "         0\r\n");
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     All      1.000       2.000    3.000\r\n");
    EXPECT_FALSE(window.isEnabled(Control::Button18));
}

// A catalogue the normalization would refuse is refused before the stations
// are copied: it stays as it was, and the command stays available.
TEST_F(StationsIntoTheCatalogue, ARejectedCatalogueIsLeftAsItWas) {
    folder.write("Obcat.txt", "1\r\nbad.name 1 2 3\r\n");
    folder.write("Pelgor.txt", "1\r\n\r\n      T1 1 2 3\r\n");
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Obcat.txt"), "1\r\nbad.name 1 2 3\r\n");
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"Проверить структуру, строка 2:\nbad.name 1 2 3"});
    EXPECT_TRUE(window.isEnabled(Control::Button18));
}

TEST_F(StationsIntoTheCatalogue, ACatalogueWithoutAFinalLineBreakKeepsItsLastPoint) {
    folder.write("Obcat.txt", "1\r\nAll 1 2 3");
    folder.write("Pelgor.txt", "1\r\n" + pointLine("T1", 4, 5, 6) + "\r\n");
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"),
              "     2\r\n"
              "     All      1.000       2.000    3.000\r\n"
              "      T1      4.000       5.000    6.000\r\n");
}

// Appending never glues a new line to the last one, nor takes a new point
// for the count line of an empty catalogue.
TEST(CatalogueAppending, NewLinesStartOnALineOfTheirOwn) {
    struct Case {
        const char* name;
        std::string catalogue;
        std::string lines;
        std::string expected;
    };
    const Case cases[] = {
        {"ends_with_crlf", "1\r\nA 1 2 3\r\n", "B\r\n", "1\r\nA 1 2 3\r\nB\r\n"},
        {"ends_with_lf", "1\nA 1 2 3\n", "B\r\n", "1\nA 1 2 3\nB\r\n"},
        {"ends_with_lone_cr", "1\rA 1 2 3\r", "B\r\n", "1\rA 1 2 3\rB\r\n"},
        {"no_final_line_break", "1\r\nA 1 2 3", "B\r\n", "1\r\nA 1 2 3\r\nB\r\n"},
        {"count_line_only_unbroken", "1", "B\r\n", "1\r\nB\r\n"},
        {"empty_file", "", "B\r\n", "     0\r\nB\r\n"},
        {"nothing_to_add", "1\r\nA 1 2 3", "", "1\r\nA 1 2 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string catalogue = c.catalogue;
        appendCatalogueLines(catalogue, c.lines);
        EXPECT_EQ(catalogue, c.expected);
    }
}

}  // namespace
}  // namespace pelgor

/*
 * Checks the command behind Button18, which appends the stations of a computed traverse in
 * Pelgor.txt to the catalogue Obcat.txt. The tests on the full example call computeTheExample
 * first, which writes the inputs and presses Button3 so that a result exists. They then press
 * Button18 and compare the catalogue byte for byte with the text withStations builds. Where the
 * command stops with a catalogue present, they expect that catalogue unchanged and look at the
 * message or question shown. The last test needs no form and calls appendCatalogueLines on plain
 * strings.
 */
#include "catalogue/stations_to_catalogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "catalogue/catalogue_text.hpp"
#include "compute/traverse_files.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

// The separator a completed run adds to the listing pane, below the lines already there.
const std::string Hyphens = "---------------------------";

class StationsIntoTheCatalogue : public testing::FormFixture {
  protected:
    // Button18 is enabled by hand so that a test can press it without a computation before it. The
    // one known line in Memo3 lets a test tell whether the command wrote to the pane.
    StationsIntoTheCatalogue() {
        chooseFolder();
        EnableSessionCommands(form);
        window.setEnabled(Control::Button18, true);  // as a computation leaves it
        window.setPaneLines(Control::Memo3, {"listing"});
    }

    // The test example computed with the tolerances typed: its seven
    // stations in "Pelgor.txt".
    void computeTheExample(const std::string& angularFactor = "20",
                           const std::string& absolute = "0.10") {
        // Both inputs are written anew on each call, so a case in a loop does not start from the
        // catalogue or sheet the case before it changed.
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
        window.setText(Control::Edit24, angularFactor);
        window.setText(Control::Edit26, absolute);
        ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
        // Pane and messages go back to a known state, so that later checks see only what Button18
        // does.
        window.setPaneLines(Control::Memo3, {"listing"});
        window.clearShown();
    }

    // The catalogue as the computation left it, with the stations appended.
    static std::string withStations(const std::string& catalogue, const std::string& stations,
                                    std::string_view count) {
        // Only the first line, the point count, differs from plain joining: seven points and seven
        // stations turn it into "     14". The catalogue must hold a CR LF, since without one find
        // gives npos and the count would replace the whole text.
        std::string expected = catalogue + stations;
        expected.replace(0, expected.find("\r\n"), count);
        return expected;
    }

    // The example's seven stations as the catalogue normalization writes them.
    const std::string stations = exampleStations();

    // Rebuilds the lines from the expected result file instead of keeping a second copy of the
    // numbers. The columns are 8, 11, 12 and 9 wide with three decimals, so a station takes 40
    // characters before its CR LF.
    static std::string exampleStations() {
        std::string lines;
        for (const std::string& line :
             splitLines(testing::readTestData("example/Pelgor.expected.txt"))) {
            std::istringstream fields(line);
            std::string name;
            double x = 0, y = 0, h = 0;
            // A line counts as a station only if a word and three numbers open it. Headings and
            // blank lines fail the extraction and drop out.
            if (fields >> name >> x >> y >> h) {
                lines += rightAligned(name, 8);
                appendNumberField(lines, x, 3, 11);
                appendNumberField(lines, y, 3, 12);
                appendNumberField(lines, h, 3, 9);
                lines += "\r\n";
            }
        }
        return lines;
    }
};

TEST_F(StationsIntoTheCatalogue, AMissingFileIsReportedAndNothingChanges) {
    struct Case {
        const char* name;
        bool catalogue;
        bool result;
        std::string message;
    };
    // Messages are compared whole, so the two blanks before the file name are part of what is
    // expected.
    const Case cases[] = {
        {"no_catalogue", false, true, "В каталоге нет файла  Obcat.txt"},
        {"no_result_file", true, false, "В каталоге нет файла  Pelgor.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new empty folder per case keeps a file of the first case from being found in the
        // second. The session is pointed at it directly, past the folder choice made in the
        // constructor.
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
        // No separator was added, so the command stopped before it wrote to the pane.
        EXPECT_EQ(window.paneLines(Control::Memo3), std::vector<std::string>{"listing"});
        if (c.catalogue) {
            EXPECT_EQ(cleanFolder.read("Obcat.txt"), "0\r\n");
        }
    }
}

TEST_F(StationsIntoTheCatalogue, StationsAreAppendedAndAppendedAgainOnASecondRun) {
    computeTheExample();
    // Read after the computation, so that the comparison covers what Button18 changes and nothing
    // Button3 did.
    const std::string catalogue = folder.read("Obcat.txt");
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);

    std::string expected = withStations(catalogue, stations, "     14");
    EXPECT_EQ(folder.read("Obcat.txt"), expected);
    EXPECT_EQ(window.paneLines(Control::Memo3), (std::vector<std::string>{"listing", Hyphens}));
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 14");
    EXPECT_FALSE(window.isEnabled(Control::Button18));
    EXPECT_TRUE(window.isEnabled(Control::Button5));
    EXPECT_TRUE(window.shown().empty());

    // A programmatic click runs even while the button is disabled: the same
    // stations go in twice, and the user is told which and what follows.
    EXPECT_EQ(form.click(Control::Button18), CommandResult::Completed);
    // The second run does not drop the repeated names: 14 points and the same seven stations give
    // 21.
    expected = withStations(expected, stations, "     21");
    EXPECT_EQ(folder.read("Obcat.txt"), expected);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{
                  "Точки хода записаны в каталоге Obcat.txt не один раз: T1, T2, T3, T4, T5, T6, "
                  "T7. При вычислении из каталога берется первая запись пункта с таким именем."});
}

TEST_F(StationsIntoTheCatalogue, ATraverseWithoutStationsAppendsNothing) {
    // The points lie 100 apart on one line, the one leg is 100 long and both angles are 180°, so
    // the traverse runs from s straight to e and closes exactly. With no station between them the
    // command still completes and disables its button, but the count line stays too.
    folder.write("Obcat.txt", testing::normalCatalogue(
                                  {{"o", 400, 0}, {"s", 300, 0}, {"e", 200, 0}, {"q", 100, 0}}));
    folder.write("Thdat.txt",
                 testing::normalSheet("o", {"s", 180, 0, 0}, {}, {100}, {"e", 180, 0, 0}, "q"));
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    const std::string catalogue = folder.read("Obcat.txt");
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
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
    computeTheExample();
    std::string catalogue = folder.read("Obcat.txt");
    ASSERT_TRUE(catalogue.ends_with("\r\n"));
    // Cuts the final CR LF. Without a new break before the appended text, the first station would
    // run on in the last point's line, and both would be lost as points.
    catalogue.resize(catalogue.size() - 2);
    folder.write("Obcat.txt", catalogue);
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), withStations(catalogue + "\r\n", stations, "     14"));
}

// Only the stations of the traverse the folder's sheet and catalogue give
// now go in: a result of another sheet, or of none, asks for a computation.
TEST_F(StationsIntoTheCatalogue, AResultThatIsNotTheSheetsIsRefused) {
    struct Case {
        const char* name;
        std::string file;
        std::string from;
        std::string to;
        std::string message;
    };
    // An edited value keeps its length, so the columns of the file stay in place. An empty "from"
    // means that the file is deleted instead of edited.
    const Case cases[] = {
        {"sheet_changed_after", "Thdat.txt", "68.781", "68.791",
         std::string(ResultNotOfTheSheetMessage)},
        {"control_point_moved_after", "Obcat.txt", "593951.780", "593951.880",
         std::string(ResultNotOfTheSheetMessage)},
        {"result_of_an_earlier_run", "Pelgor.txt", "     T1", "     T9",
         std::string(ResultNotOfTheSheetMessage)},
        {"no_sheet", "Thdat.txt", "", "", "В каталоге нет файла Thdat.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computeTheExample();
        if (c.from.empty()) {
            std::filesystem::remove(folder / c.file);
        } else {
            std::string text = folder.read(c.file);
            // Makes sure the edit hits something; otherwise the case would run on unchanged files.
            ASSERT_NE(text.find(c.from), std::string::npos);
            text.replace(text.find(c.from), c.from.size(), c.to);
            folder.write(c.file, text);
        }
        const std::string catalogue = folder.read("Obcat.txt");
        window.setEnabled(Control::Button18, true);
        EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Stopped);
        ASSERT_EQ(window.messages().size(), 1u);
        // rfind from position 0 finds the text only at the very start, so this is a prefix test
        // and the message may go on after it.
        EXPECT_EQ(window.messages()[0].rfind(c.message, 0), 0u) << window.messages()[0];
        EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
        EXPECT_TRUE(window.isEnabled(Control::Button18));
    }
}

// A traverse out of tolerance goes in only when the user answers Yes to a
// question that names the failing checks and nothing else.
TEST_F(StationsIntoTheCatalogue, ATraverseOutOfToleranceGoesInOnlyAfterYes) {
    struct Case {
        const char* name;
        // The angular limit is this factor times the root of the number of angles. Factor 2 gives
        // 2 · √9 = 6.0″, which 24.2″ exceeds; factor 20 gives 60″, so the angles pass.
        const char* angularFactor;
        // The limit for the closing distance in metres: 0.031 fails against 0.02 and passes
        // against 0.10.
        const char* absolute;
        std::string question;
    };
    // The example: f = -24.2″ over 9 angles, a closing distance of 0.031 m
    // (the listing cuts it to 0.030).
    const Case cases[] = {
        {"angles", "2", "0.10",
         "Ход не в допуске (угловая невязка -24.2″ при допустимой 6.0″). Добавить пункты хода в "
         "каталог?"},
        {"lines", "20", "0.02",
         "Ход не в допуске (линейная невязка 0.031 м при допустимой 0.020 м). Добавить пункты "
         "хода в каталог?"},
        {"both", "2", "0.02",
         "Ход не в допуске (угловая невязка -24.2″ при допустимой 6.0″; линейная 0.031 м при "
         "допустимой 0.020 м). Добавить пункты хода в каталог?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computeTheExample(c.angularFactor, c.absolute);
        const std::string catalogue = folder.read("Obcat.txt");
        window.setEnabled(Control::Button18, true);
        // The answer is set before the press, because the question is asked while the press runs.
        window.answerNext(false);
        EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Stopped);
        ASSERT_EQ(window.shown().size(), 1u);
        EXPECT_EQ(window.shown()[0].title, "Точки ТТ в ob.cat");
        EXPECT_EQ(window.shown()[0].text, c.question);
        EXPECT_EQ(folder.read("Obcat.txt"), catalogue);

        // After a No the catalogue and the result are as before, so the same press can be repeated
        // without a new computation.
        window.answerNext(true);
        EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);
        EXPECT_EQ(folder.read("Obcat.txt"), withStations(catalogue, stations, "     14"));
    }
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
    // An existing line break of whatever kind is kept, and CR LF is added only where the last line
    // has none. The count is left alone: "1" stays 1 although B follows. An empty file first gets
    // the count line "     0", and with nothing to add even an unbroken last line stays unbroken.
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

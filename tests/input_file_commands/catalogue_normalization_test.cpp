#include "input_file_commands/catalogue_normalization.hpp"

#include <gtest/gtest.h>

#include "commands/handler_table.hpp"
#include "core/text.hpp"
#include "files/point_lookup.hpp"
#include "support/form_fixture.hpp"
#include "support/recording_window.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

class CatalogueNormalization : public testing::FormFixture {
  protected:
    CatalogueNormalization() { chooseFolder(); }

    CommandResult normalize() { return form.click(Control::Button7); }

    std::string catalogue() const { return folder.read("Obcat.txt"); }
};

TEST_F(CatalogueNormalization, TheTestExampleBecomesTheNormalLayout) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_EQ(normalize(), CommandResult::Completed);

    const std::string normal = testing::readTestData("example/Obcat.normal.txt");
    EXPECT_EQ(catalogue(), normal);
    EXPECT_EQ(folder.read("obcat.bak"),
              "7\r\n"
              "     All  588240.000  2254100.000    325.000\r\n"
              "BazaKZM0  593500.000  2325500.000    215.700\r\n"
              "  pp1111  593718.950  2324953.470    225.123\r\n"
              "  pp2222  593951.780  2325309.070    205.321\r\n"
              "  pp3333  593816.320  2325635.030    200.555\r\n"
              "  pp4444  593420.500  2325596.930    255.000\r\n"
              "  pp5555  593350.650  2325201.120    235.222\r\n");
    EXPECT_FALSE(folder.has("obv.txt"));

    auto pane = splitLines(normal);
    pane.push_back("");
    pane.push_back("- Всего пунктов: 7");
    EXPECT_EQ(window.paneLines(Control::Memo1), pane);
    EXPECT_TRUE(window.isEnabled(Control::Button5));
    EXPECT_TRUE(window.shown().empty());
}

TEST_F(CatalogueNormalization, ASecondRunGivesTheSameBytes) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    normalize();
    const std::string first = catalogue();
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(catalogue(), first);
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 7");
}

// What runs that each start a new session leave: nothing is remembered
// between them.
struct FreshRuns {
    std::string catalogue;
    std::string backup;
    std::vector<std::string> pane;
};

FreshRuns freshRuns(const std::string& typed, int runs) {
    testing::TempFolder fresh;
    fresh.write("Obcat.txt", typed);
    FreshRuns result;
    for (int run = 0; run < runs; ++run) {
        testing::RecordingWindow window;
        MainForm form(window, handlerTable());
        form.session.WorkingDirectory = fresh.path().string();
        EXPECT_EQ(form.click(Control::Button7), CommandResult::Completed);
        result.pane = window.paneLines(Control::Memo1);
    }
    result.catalogue = fresh.read("Obcat.txt");
    result.backup = fresh.read("obcat.bak");
    return result;
}

// A run on the catalogue the last run wrote skips rewriting it; every file
// and the pane end exactly as after runs that each start afresh.
TEST_F(CatalogueNormalization, RunsOnAnUnchangedCatalogueEndAsFreshRunsDo) {
    const std::string typedCases[] = {testing::readTestData("example/Obcat.typed.txt"),
                                      testing::readTestData("example/Obcat.normal.txt"),
                                      "2\r\nA 1,5 2 3\r\n\r\n  B 4 5 6"};
    for (const std::string& typed : typedCases) {
        SCOPED_TRACE(typed.substr(0, 20));
        const FreshRuns fresh = freshRuns(typed, 3);
        folder.write("Obcat.txt", typed);
        folder.write("obcat.bak", "an older backup\r\n");
        for (int run = 0; run < 3; ++run) {
            EXPECT_EQ(normalize(), CommandResult::Completed);
        }
        EXPECT_EQ(catalogue(), fresh.catalogue);
        EXPECT_EQ(folder.read("obcat.bak"), fresh.backup);
        EXPECT_EQ(window.paneLines(Control::Memo1), fresh.pane);
        EXPECT_FALSE(folder.has("obv.txt"));
        // Another run finds nothing to write.
        const auto written = std::filesystem::last_write_time(folder / "Obcat.txt");
        const auto backedUp = std::filesystem::last_write_time(folder / "obcat.bak");
        EXPECT_EQ(normalize(), CommandResult::Completed);
        EXPECT_EQ(std::filesystem::last_write_time(folder / "Obcat.txt"), written);
        EXPECT_EQ(std::filesystem::last_write_time(folder / "obcat.bak"), backedUp);

        // A backup changed behind the program's back is written again.
        folder.write("obcat.bak", "changed\r\n");
        EXPECT_EQ(normalize(), CommandResult::Completed);
        EXPECT_EQ(folder.read("obcat.bak"), fresh.backup);

        // A catalogue changed in one digit, its length kept, is normalized anew.
        std::string edited = catalogue();
        const std::size_t digit = edited.find_last_of("0123456789");
        edited[digit] = edited[digit] == '1' ? '2' : '1';
        folder.write("Obcat.txt", edited);
        EXPECT_EQ(normalize(), CommandResult::Completed);
        const FreshRuns editedFresh = freshRuns(edited, 1);
        EXPECT_EQ(catalogue(), editedFresh.catalogue);
        EXPECT_EQ(folder.read("obcat.bak"), editedFresh.backup);
        EXPECT_EQ(window.paneLines(Control::Memo1), editedFresh.pane);
    }
}

// The count line deleted by hand: the point on the first line stays a point,
// in the catalogue and in its backup, and the pane says what happened.
TEST_F(CatalogueNormalization, AFirstLineThatIsAPointStaysAPoint) {
    folder.write("Obcat.txt", "pp1 1 2 3\r\npp2 4 5 6\r\n");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(catalogue(),
              "     2\r\n     pp1      1.000       2.000    3.000\r\n"
              "     pp2      4.000       5.000    6.000\r\n");
    EXPECT_NE(folder.read("obcat.bak").find("pp1"), std::string::npos);
    EXPECT_EQ(window.paneLines(Control::Memo1).back(),
              "- Первая строка файла была пунктом: перед ней записано число пунктов");
    EXPECT_EQ(normalize(), CommandResult::Completed);  // now an ordinary catalogue
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 2");
}

TEST_F(CatalogueNormalization, EveryTypedIrregularityEndsInTheNormalLayout) {
    folder.write("Obcat.txt",
                 "семь\n"                                   // not a count
                 "  All    588240,000 2254100,0 322,5  \n"  // commas, ragged blanks
                 "\n"                                       // empty lines are dropped
                 "   \t  \n"
                 "BazaKZM0123 593500.0004 2325500.0015 215.7\r\n"  // long name, many decimals
                 "pp1111 +12 5. .5\r"                              // signs and bare points
                 "Пункт 1 2 3\r\n");                               // cut at 8 bytes
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(catalogue(),
              "     4\r\n"
              "     All 588240.000 2254100.000  322.500\r\n"
              "BazaKZM0 593500.000 2325500.002  215.700\r\n"
              "  pp1111     12.000       5.000    0.500\r\n"
              "Пунк      1.000       2.000    3.000\r\n");
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 4");
}

TEST_F(CatalogueNormalization, ACorrectCountLineIsKeptInTheBackupAndAWrongOneReplaced) {
    folder.write("Obcat.txt", " 2 \r\nA 1 2 3\r\nB 4 5 6\r\n");
    normalize();
    EXPECT_EQ(splitLines(folder.read("obcat.bak"))[0], " 2 ");

    folder.write("Obcat.txt", "5\r\nA 1 2 3\r\nB 4 5 6\r\n");
    normalize();
    EXPECT_EQ(splitLines(folder.read("obcat.bak"))[0], "2");
    EXPECT_EQ(splitLines(catalogue())[0], "     2");
}

TEST_F(CatalogueNormalization, ACountLineWithoutPointsEndsAsZero) {
    folder.write("Obcat.txt", "3\r\n");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(catalogue(), "     0\r\n");
    EXPECT_EQ(window.paneLines(Control::Memo1),
              (std::vector<std::string>{"     0", "", "- Всего пунктов: 0"}));
}

TEST_F(CatalogueNormalization, ARejectedLineIsNamedAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string_view line;
        std::string_view why = "";  // said below the line
    };
    const Case cases[] = {
        {"point_in_name", "pp.1 593718.950 2324953.470 225.123"},
        {"slash_in_name", "pp/1 593718.950 2324953.470 225.123"},
        {"comma_in_name", "pp,1 593718.950 2324953.470 225.123"},
        {"bad_character_within_first_eight", "abcdefg.xyz 1 2 3"},
        {"five_fields", "pp1 593718.950 2324953.470 225.123 код"},
        {"three_fields", "pp1 593718.950 2324953.470"},
        {"tab_joins_two_fields", "pp1 593718.950\t2324953.470 225.123"},
        {"exponent", "pp1 5.9e5 2324953.470 225.123",
         "\nЧисло \"5.9e5\" записано с порядком (e): в каталоге числа пишутся без порядка"},
        {"two_points", "pp1 593718.950 2324.953.470 225.123"},
        {"lone_sign", "pp1 - 2324953.470 225.123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Line 1 is wrong too: it must not be corrected either.
        const std::string typed =
            "9\r\nAll 1 2 3\r\n\r\nB 4 5 6\r\n" + std::string(c.line) + "\r\n";
        folder.write("Obcat.txt", typed);
        window.clearShown();
        window.setPaneLines(Control::Memo1, {"как было"});

        EXPECT_EQ(normalize(), CommandResult::Stopped);
        EXPECT_EQ(window.messages(),
                  std::vector<std::string>{"Проверить структуру, строка 5:\n" +
                                           std::string(c.line) + std::string(c.why)});
        EXPECT_EQ(catalogue(), typed);
        EXPECT_FALSE(folder.has("obcat.bak"));
        EXPECT_FALSE(folder.has("obv.txt"));
        EXPECT_EQ(window.paneLines(Control::Memo1), std::vector<std::string>{"как было"});
        EXPECT_FALSE(window.isEnabled(Control::Button5));
    }
}

TEST_F(CatalogueNormalization, AMissingOrEmptyFileStopsWithItsMessage) {
    EXPECT_EQ(normalize(), CommandResult::Stopped);
    folder.write("Obcat.txt", "");
    EXPECT_EQ(normalize(), CommandResult::Stopped);
    EXPECT_EQ(window.messages(),
              (std::vector<std::string>{"В каталоге нет файла Obcat.txt",
                                        "Проверить структуру: файл Obcat.txt пуст"}));
    EXPECT_EQ(catalogue(), "");
    EXPECT_FALSE(folder.has("obcat.bak"));
}

// Seven-digit northings and zone-prefixed eight-digit eastings fill their
// fields; a blank keeps them apart so the file can be read and checked again.
TEST_F(CatalogueNormalization, FieldsThatWouldTouchAreKeptApartByOneBlank) {
    folder.write("Obcat.txt",
                 "3\r\n"
                 "BazaKZM0 1234567.891 12345678.123 100\r\n"
                 "A 7654321.5 2254100 1.25\r\n"
                 "B 593500 22254100.25 123456789.5\r\n");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    const std::string normal =
        "     3\r\n"
        "BazaKZM0 1234567.891 12345678.123  100.000\r\n"
        "       A 7654321.500 2254100.000    1.250\r\n"
        "       B 593500.000 22254100.250 123456789.500\r\n";
    EXPECT_EQ(catalogue(), normal);

    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(catalogue(), normal);
    EXPECT_TRUE(window.messages().empty());

    const auto point = lookUpPoint(folder / "Obcat.txt", "B");
    ASSERT_TRUE(point.has_value());
    EXPECT_DOUBLE_EQ(point->x, 593500.0);
    EXPECT_DOUBLE_EQ(point->y, 22254100.25);
    EXPECT_DOUBLE_EQ(point->h, 123456789.5);
    const auto first = lookUpPoint(folder / "Obcat.txt", "BazaKZM0");
    ASSERT_TRUE(first.has_value());
    EXPECT_DOUBLE_EQ(first->y, 12345678.123);

    // The delete command reads every line back and ends with a normalization.
    window.setText(Control::Edit5, "B");
    EXPECT_EQ(form.click(Control::Button5), CommandResult::Completed);
    EXPECT_EQ(catalogue(),
              "     2\r\n"
              "BazaKZM0 1234567.891 12345678.123  100.000\r\n"
              "       A 7654321.500 2254100.000    1.250\r\n");
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(CatalogueNormalization, ANameIsCutAtEightBytesBeforeASplitCharacter) {
    // A, then Cyrillic letters of two bytes: the fourth letter would end at byte 9.
    folder.write("Obcat.txt", "1\r\nAбвгдежз 1 2 3\r\n");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(splitLines(catalogue())[1], " Aбвг      1.000       2.000    3.000");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(splitLines(catalogue())[1], " Aбвг      1.000       2.000    3.000");
}

// A number too large for any double is the input/output error, named in the
// user's catalogue and line, before anything is written.
TEST_F(CatalogueNormalization, AnUnreadableNumberNamesItsFileAndLineBeforeWriting) {
    const std::string huge = "1" + std::string(400, '0');  // beyond any double
    const std::string typed = "2\r\nA 1 2 3\r\nB 4 " + huge + " 6\r\n";
    folder.write("Obcat.txt", typed);
    EXPECT_EQ(form.perform(Control::Button7), ClickOutcome::Failed);

    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(window.errors()[0].find("\"Obcat.txt\", строка 3"), std::string::npos)
        << window.errors()[0];
    EXPECT_EQ(catalogue(), typed);
    EXPECT_FALSE(folder.has("obcat.bak"));
    EXPECT_FALSE(folder.has("obv.txt"));
    EXPECT_FALSE(window.isEnabled(Control::Button5));
}

}  // namespace
}  // namespace pelgor

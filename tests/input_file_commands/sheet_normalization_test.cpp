#include "input_file_commands/sheet_normalization.hpp"

#include <gtest/gtest.h>

#include "commands/handler_table.hpp"
#include "core/text.hpp"
#include "support/form_fixture.hpp"
#include "support/recording_window.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

class SheetNormalization : public testing::FormFixture {
  protected:
    SheetNormalization() { chooseFolder(); }

    CommandResult normalize() { return form.click(Control::Button8); }

    std::string sheet() const { return folder.read("Thdat.txt"); }
};

TEST_F(SheetNormalization, TheTestExampleBecomesTheNormalLayoutWithSevenStations) {
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
    EXPECT_EQ(normalize(), CommandResult::Completed);

    const std::string normal = testing::readTestData("example/Thdat.normal.txt");
    EXPECT_EQ(sheet(), normal);
    EXPECT_EQ(form.session.StationCount, 7);
    const auto backup = splitLines(folder.read("Thdat.bak"));
    ASSERT_EQ(backup.size(), 19u);
    EXPECT_EQ(backup[2], "125.122");
    EXPECT_EQ(backup[7], "T3       195 12 0");
    EXPECT_FALSE(folder.has("Pelgor_v.txt"));

    auto pane = splitLines(normal);
    pane.push_back("-----------------------");
    pane.push_back("Всего точек:     7");
    EXPECT_EQ(window.paneLines(Control::Memo2), pane);
    EXPECT_TRUE(window.isEnabled(Control::Button16));
    EXPECT_TRUE(window.shown().empty());
}

// A number too many on a line would shift the measurement (a distance
// becomes the extra 0, a station takes its degrees into its name): the line
// is named and nothing is written, so the typed value stays.
TEST_F(SheetNormalization, ALineWithANumberTooManyIsRefusedBeforeWriting) {
    const std::string normal = testing::readTestData("example/Thdat.normal.txt");
    const struct {
        const char* name;
        std::string from;
        std::string to;
        std::string message;
    } cases[] = {
        {"distance_line", "                     68.781", "68.781 0.000",
         "Проверить структуру, строка 5 файла Thdat.txt: в строке расстояния должно быть одно "
         "число:\n68.781 0.000"},
        {"station_line", "      T6 155 49 11.9", "T6 155 49 11.9 0",
         "Проверить структуру, строка 14 файла Thdat.txt: в строке угла должны быть имя пункта "
         "и три числа (градусы, минуты, секунды):\nT6 155 49 11.9 0"},
        {"end_point_line", "  pp5555  219 53 24.0", "pp5555 219 53 24 1",
         "Проверить структуру, строка 18 файла Thdat.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string typed = normal;
        typed.replace(typed.find(c.from), c.from.size(), c.to);
        folder.write("Thdat.txt", typed);
        std::filesystem::remove(folder / "Thdat.bak");
        window.clearShown();
        EXPECT_EQ(normalize(), CommandResult::Stopped);
        EXPECT_EQ(sheet(), typed);
        EXPECT_FALSE(folder.has("Thdat.bak"));
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_EQ(window.messages()[0].rfind(c.message, 0), 0u) << window.messages()[0];
    }
}

// Typing errors in an angle or a station's name are refused naming the line,
// before anything is written; the 60.0 seconds the normal layout writes for
// 59.96 seconds stay accepted, as do control points a closed traverse repeats.
TEST_F(SheetNormalization, TypingErrorsInAnglesAndNamesAreRefusedBeforeWriting) {
    const std::string normal = testing::readTestData("example/Thdat.normal.txt");
    const struct {
        const char* name;
        std::string from;
        std::string to;
        std::string message;  // empty: accepted
    } cases[] = {
        {"minutes_61", "T1 232 31 48.0", "T1 232 61 48",
         "Проверить угол, строка 4 файла Thdat.txt: минуты 61 вне пределов 0–59:\nT1 232 61 48"},
        {"seconds_60.5", "T2 201  3 36.0", "T2 201 3 60.5",
         "Проверить угол, строка 6 файла Thdat.txt: секунды 60.5 вне пределов 0–59.9:\n"
         "T2 201 3 60.5"},
        {"degrees_361_at_the_end", "pp5555  219 53 24.0", "pp5555  361 53 24",
         "Проверить угол, строка 18 файла Thdat.txt: градусы 361 вне пределов 0–360:\n"
         "pp5555  361 53 24"},
        {"negative_minutes", "pp1111  56 25 48.1", "pp1111  56 -5 48.1",
         "Проверить угол, строка 2 файла Thdat.txt: минуты -5 вне пределов 0–59"},
        {"station_twice", "T5 146 15  0.0", "T2 146 15  0.0",
         "Проверить имена, строка 12 файла Thdat.txt: имя T2 уже есть в строке 6, а имя точки "
         "хода в ведомости не повторяется:\nT2 146 15  0.0"},
        {"station_named_as_a_control_point", "T7 100  7 12.0", "pp5555 100  7 12.0",
         "Проверить имена, строка 18 файла Thdat.txt: имя pp5555 уже есть в строке 16"},
        {"seconds_written_as_60.0", "T3 195 12  0.0", "T3 195 11 60.0", ""},
        {"a_closed_traverse", "  pp5555  219", "  pp1111  219", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string typed = normal;
        typed.replace(typed.find(c.from), c.from.size(), c.to);
        folder.write("Thdat.txt", typed);
        std::filesystem::remove(folder / "Thdat.bak");
        window.clearShown();
        if (c.message.empty()) {
            EXPECT_EQ(normalize(), CommandResult::Completed);
            EXPECT_TRUE(window.shown().empty());
            continue;
        }
        EXPECT_EQ(normalize(), CommandResult::Stopped);
        EXPECT_EQ(sheet(), typed);
        EXPECT_FALSE(folder.has("Thdat.bak"));
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_EQ(window.messages()[0].rfind(c.message, 0), 0u) << window.messages()[0];
    }
}

// A run on the sheet the last run wrote skips rewriting it; the files, the
// pane and the station count end exactly as after runs that start afresh.
TEST_F(SheetNormalization, RunsOnAnUnchangedSheetEndAsFreshRunsDo) {
    for (const std::string& typed : {testing::readTestData("example/Thdat.typed.txt"),
                                     testing::readTestData("example/Thdat.normal.txt")}) {
        testing::TempFolder fresh;
        fresh.write("Thdat.txt", typed);
        std::vector<std::string> freshPane;
        for (int run = 0; run < 3; ++run) {
            testing::RecordingWindow freshWindow;
            MainForm freshForm(freshWindow, handlerTable());
            freshForm.session.WorkingDirectory = fresh.path().string();
            ASSERT_EQ(freshForm.click(Control::Button8), CommandResult::Completed);
            freshPane = freshWindow.paneLines(Control::Memo2);
        }
        folder.write("Thdat.txt", typed);
        for (int run = 0; run < 3; ++run) {
            form.session.StationCount = -5;
            EXPECT_EQ(normalize(), CommandResult::Completed);
            EXPECT_EQ(form.session.StationCount, 7);
        }
        EXPECT_EQ(sheet(), fresh.read("Thdat.txt"));
        EXPECT_EQ(folder.read("Thdat.bak"), fresh.read("Thdat.bak"));
        EXPECT_EQ(window.paneLines(Control::Memo2), freshPane);
        EXPECT_FALSE(folder.has("Pelgor_v.txt"));
        const auto written = std::filesystem::last_write_time(folder / "Thdat.txt");
        const auto backedUp = std::filesystem::last_write_time(folder / "Thdat.bak");
        EXPECT_EQ(normalize(), CommandResult::Completed);
        EXPECT_EQ(std::filesystem::last_write_time(folder / "Thdat.txt"), written);
        EXPECT_EQ(std::filesystem::last_write_time(folder / "Thdat.bak"), backedUp);
        // A sheet edited by one digit, its length kept, is normalized anew.
        std::string edited = sheet();
        edited[edited.find("232")] = '1';
        folder.write("Thdat.txt", edited);
        EXPECT_EQ(normalize(), CommandResult::Completed);
        EXPECT_NE(sheet().find("132 31"), std::string::npos);
    }
}

TEST_F(SheetNormalization, ASecondRunGivesTheSameSheetAndCount) {
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
    normalize();
    form.session.StationCount = 0;
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(sheet(), testing::readTestData("example/Thdat.normal.txt"));
    EXPECT_EQ(form.session.StationCount, 7);
}

TEST_F(SheetNormalization, CommasBlanksAndEmptyLinesAreTidied) {
    folder.write("Thdat.txt",
                 "  pp22  \n"
                 "\n"
                 "pp1111\t 56,4 25 48,25\n"  // degrees rounded, seconds to one decimal
                 "\t 125,122\n"
                 "\n\n"
                 "BazaKZM0 232 31 48\r\n"  // an eight-byte station keeps its name
                 "68.781\r"
                 "pp5555 219 53 24\n"
                 "pp4444\n"
                 "\n  \n");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(sheet(),
              "    pp22\r\n"
              "  pp1111  56 25 48.3\r\n"
              "                    125.122\r\n"
              "BazaKZM0 232 31 48.0\r\n"
              "                     68.781\r\n"
              "  pp5555  219 53 24.0\r\n"
              "  pp4444\r\n");
    EXPECT_EQ(folder.read("Thdat.bak"),
              "pp22\r\npp1111\t 56.4 25 48.25\r\n125.122\r\nBazaKZM0 232 31 48\r\n68.781\r\n"
              "pp5555 219 53 24\r\npp4444\r\n");
    EXPECT_EQ(form.session.StationCount, 1);

    // A comma in a name would become a point, which the catalogue refuses.
    const std::string withComma =
        "pp,22\r\npp1111 56 25 48\r\n125.122\r\npp5555 219 53 24\r\npp4444\r\n";
    folder.write("Thdat.txt", withComma);
    EXPECT_EQ(normalize(), CommandResult::Stopped);
    EXPECT_EQ(sheet(), withComma);
}

TEST_F(SheetNormalization, ATraverseWithoutStationsHasFiveLines) {
    folder.write("Thdat.txt", "A\r\nB 10 20 30\r\n100\r\nC 40 50 6\r\nD\r\n");
    form.session.StationCount = 9;
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(form.session.StationCount, 0);
    EXPECT_EQ(sheet(),
              "       A\r\n"
              "       B  10 20 30.0\r\n"
              "                    100.000\r\n"
              "       C   40 50  6.0\r\n"
              "       D\r\n");
    EXPECT_EQ(window.paneLines(Control::Memo2).back(), "Всего точек:     0");
}

TEST_F(SheetNormalization, ASheetWithoutTwoKPlusFiveLinesIsRefusedUntouched) {
    struct Case {
        const char* name;
        std::string typed;
        std::size_t nonEmptyLines;
    };
    const Case cases[] = {
        {"no_line_at_all", "", 0},
        {"only_blank_lines", "\r\n  \r\n", 0},
        {"three_lines", "A\r\nB 1 2 3\r\n1,5\r\n", 3},
        // One leg from an oriented start is a hanging traverse; to an oriented end it is none.
        {"four_lines_one_leg_to_an_oriented_end", "B\r\n1,5\r\nC 1 2 3\r\nD\r\n", 4},
        {"a_station_without_its_distance",
         "A\r\nB 1 2 3\r\n1,5\r\nT1 4 5 6\r\n\r\nC 7 8 9\r\nD\r\n", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Thdat.txt", c.typed);
        folder.write("Thdat.bak", "старая копия\r\n");
        form.session.StationCount = 42;
        window.clearShown();
        window.setPaneLines(Control::Memo2, {"как было"});

        EXPECT_EQ(normalize(), CommandResult::Stopped);
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_EQ(window.messages()[0], sheetStructureMessage(c.nonEmptyLines));
        EXPECT_NE(window.messages()[0].find("непустых строк " + std::to_string(c.nonEmptyLines) +
                                            ", а должно быть 2k + 5"),
                  std::string::npos);
        EXPECT_EQ(sheet(), c.typed);
        EXPECT_EQ(folder.read("Thdat.bak"), "старая копия\r\n");
        EXPECT_FALSE(folder.has("Pelgor_v.txt"));
        EXPECT_EQ(form.session.StationCount, 42);
        EXPECT_EQ(window.paneLines(Control::Memo2), std::vector<std::string>{"как было"});
        EXPECT_FALSE(window.isEnabled(Control::Button16));
    }
}

// The second line and the line before the last say how the traverse starts
// and ends; each kind is written in the normal layout, counted and taken
// again as it stands by the next run.
TEST_F(SheetNormalization, EveryKindOfTraverseIsWrittenInTheNormalLayout) {
    struct Case {
        const char* name;
        std::string typed;
        std::string normal;
        StartKind start;
        EndKind end;
    };
    const Case cases[] = {
        {"oriented_start_coordinate_end", "A\r\nB 10 20 30\r\n100\r\nT1 180 0 0\r\n50,5\r\nC\r\n",
         "       A\r\n       B  10 20 30.0\r\n                    100.000\r\n      T1 180  0  "
         "0.0\r\n"
         "                     50.500\r\n       C\r\n",
         StartKind::Oriented, EndKind::Coordinates},
        {"coordinate_start_oriented_end", "B\r\n100\r\n\r\nT1 180 0 0\r\n50.5\r\nC 1 2 3\r\nD\r\n",
         "       B\r\n                    100.000\r\n      T1 180  0  0.0\r\n"
         "                     50.500\r\n       C    1  2  3.0\r\n       D\r\n",
         StartKind::Coordinates, EndKind::Oriented},
        {"coordinates_only", " B \r\n100\r\nT1 180 0 0\r\n50.5\r\nC\r\n",
         "       B\r\n                    100.000\r\n      T1 180  0  0.0\r\n"
         "                     50.500\r\n       C\r\n",
         StartKind::Coordinates, EndKind::Coordinates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Thdat.txt", c.typed);
        form.session.StationCount = 9;
        EXPECT_EQ(normalize(), CommandResult::Completed);
        EXPECT_EQ(sheet(), c.normal);
        EXPECT_EQ(form.session.StationCount, 1);
        EXPECT_EQ(form.session.SheetStart, c.start);
        EXPECT_EQ(form.session.SheetEnd, c.end);
        EXPECT_EQ(window.paneLines(Control::Memo2).back(), "Всего точек:     1");

        // The run on the unchanged sheet restores the kinds it remembered.
        form.session.StationCount = 9;
        form.session.SheetStart = StartKind::Oriented;
        form.session.SheetEnd = EndKind::Oriented;
        EXPECT_EQ(normalize(), CommandResult::Completed);
        EXPECT_EQ(sheet(), c.normal);
        EXPECT_EQ(form.session.StationCount, 1);
        EXPECT_EQ(form.session.SheetStart, c.start);
        EXPECT_EQ(form.session.SheetEnd, c.end);
    }
}

TEST_F(SheetNormalization, AMissingSheetStops) {
    EXPECT_EQ(normalize(), CommandResult::Stopped);
    EXPECT_EQ(window.messages(), std::vector<std::string>{"В каталоге нет файла Thdat.txt"});
}

// A number that cannot be read is the input/output error, named in the
// user's sheet and line, before anything is written.
TEST_F(SheetNormalization, AnUnreadableNumberNamesItsFileAndLineBeforeWriting) {
    const std::string typed =
        "pp2222\r\npp1111 56 25 48,1\r\n125.122\r\nT1 232 31 4x8\r\n68.781\r\npp5555 219 53 "
        "24\r\npp4444\r\n";
    folder.write("Thdat.txt", typed);
    window.setPaneLines(Control::Memo2, {"как было"});
    EXPECT_EQ(form.perform(Control::Button8), ClickOutcome::Failed);

    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(
        window.errors()[0].find("\"Thdat.txt\", строка 4: не удалось прочитать число \"4x8\""),
        std::string::npos)
        << window.errors()[0];
    EXPECT_EQ(sheet(), typed);
    EXPECT_FALSE(folder.has("Thdat.bak"));
    EXPECT_FALSE(folder.has("Pelgor_v.txt"));
    EXPECT_EQ(window.paneLines(Control::Memo2), std::vector<std::string>{"как было"});
    EXPECT_FALSE(window.isEnabled(Control::Button16));
}

TEST_F(SheetNormalization, ANameIsCutAtEightBytesBeforeASplitCharacter) {
    folder.write("Thdat.txt", "AПунктX\r\nB 1 2 3\r\n10\r\nC 4 5 6\r\nD\r\n");
    EXPECT_EQ(normalize(), CommandResult::Completed);
    EXPECT_EQ(splitLines(sheet())[0], " AПун");
}

}  // namespace
}  // namespace pelgor

/*
 * Runs the real coordinate computation behind Button3 while two small handlers take the place of
 * the normalizations, to check the order of its steps and what a stop leaves behind. Both handlers
 * report into the same recording window that receives the computation's own warnings, so the
 * message list is a trace of the whole run. They are steered through namespace variables, which
 * the fixture sets back for each test before it fills a temporary folder with the example's
 * catalogue and sheet. A test changes that folder or those variables first and then performs
 * Button3 once per case.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_system.hpp"
#include "files/folder_traverse_reading.hpp"
#include "files/point_lookup.hpp"
#include "form/main_form.hpp"
#include "form_commands/computation_button.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::RecordingWindow;
using testing::TempFolder;

// Stand-ins for the two normalizations: each says that it ran; the sheet's
// sets the example's station count, or rejects the sheet when told to; the
// catalogue's may rewrite the catalogue on a given run.
bool rejectSheet = false;
// The handler table holds plain function pointers, which cannot carry state of their own, so the
// run count and the run to act on live here.
int catalogueRuns = 0;
int rewriteOnRun = 0;
std::string rewrittenCatalogue;

CommandResult catalogueNormalization(MainForm& form) {
    form.window.inform("Button7");
    // Counting happens before the comparison, so runs are numbered from 1 and a rewriteOnRun of 0
    // never matches.
    if (++catalogueRuns == rewriteOnRun) {
        files::writeBytes(form.file("Obcat.txt"), rewrittenCatalogue);
    }
    return CommandResult::Completed;
}

CommandResult sheetNormalization(MainForm& form) {
    if (rejectSheet) {
        form.window.inform("sheet rejected");
        return CommandResult::Stopped;
    }
    form.window.inform("Button8");
    // Seven matches the stations T1 to T7 of the example sheet, which this handler does not count
    // itself.
    form.session.StationCount = 7;
    return CommandResult::Completed;
}

constexpr std::array Handlers = {
    HandlerEntry{Control::Button3, &computeCoordinates},
    HandlerEntry{Control::Button7, &catalogueNormalization},
    HandlerEntry{Control::Button8, &sheetNormalization},
};

class CommandSequence : public ::testing::Test {
  protected:
    // The form is built on the window, so window has to stay declared before form: members are
    // constructed in declaration order.
    CommandSequence() : form(window, Handlers) {
        rejectSheet = false;
        catalogueRuns = 0;
        rewriteOnRun = 0;
        form.FormCreate();
        form.session.WorkingDirectory = folder.path().string();
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    }

    TempFolder folder;
    RecordingWindow window;
    MainForm form;
};

TEST_F(CommandSequence, BothNormalizationsRunBeforeEachStage) {
    // With nine angles a factor of 5 allows 5 x Sqrt(9) = 15 seconds, less than the example's
    // misclosure of 24.2. The warning does not stop a stage, so all three still run.
    window.setText(Control::Edit24, "5");  // one angle warning per stage marks where it ends
    EXPECT_EQ(form.perform(Control::Button3), ClickOutcome::Completed);
    const std::string angles = "Углы не в допуске !!!";
    EXPECT_EQ(window.messages(),
              (std::vector<std::string>{"Button7", "Button8", angles, "Button7", "Button8", angles,
                                        "Button7", "Button8", angles}));
}

TEST_F(CommandSequence, EachStageLooksItsControlPointsUpInTheCatalogueAsItThenIs) {
    // The catalogue normalization before stage 2 leaves a catalogue without
    // the end point.
    rewriteOnRun = 2;
    rewrittenCatalogue = testing::readTestData("example/Obcat.normal.txt");
    // Cuts from the end point's record to the end of the text, so records after it go too. The
    // name must be present, because erase throws when find gives npos.
    rewrittenCatalogue.erase(rewrittenCatalogue.find("  pp5555"));
    EXPECT_EQ(form.perform(Control::Button3), ClickOutcome::Stopped);
    // Stage 1 passes silently with the full catalogue. Stage 2 fails on the name, and no third
    // pair of normalizations follows.
    EXPECT_EQ(window.messages(),
              (std::vector<std::string>{"Button7", "Button8", "Button7", "Button8",
                                        pointNotFoundMessage("pp5555")}));
    EXPECT_FALSE(folder.has("Pelgor.txt"));
}

TEST_F(CommandSequence, ARejectedSheetStopsTheComputationAndWritesNothing) {
    folder.write("Thlst.txt", "earlier listing\r\n");
    folder.write("Pelgor.txt", "earlier result\r\n");
    // The pane and both files get recognizable old content, so a stop that cleared or rewrote one
    // of them would show.
    window.setPaneLines(Control::Memo3, {"earlier"});
    rejectSheet = true;

    EXPECT_EQ(form.perform(Control::Button3), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(), (std::vector<std::string>{"Button7", "sheet rejected"}));
    EXPECT_EQ(folder.read("Thlst.txt"), "earlier listing\r\n");
    EXPECT_EQ(folder.read("Pelgor.txt"), "earlier result\r\n");
    EXPECT_EQ(window.paneLines(Control::Memo3), std::vector<std::string>{"earlier"});
    EXPECT_EQ(form.session.AuthorizationMarker, "");
}

// A missing input is told in one box, naming every missing file and what to
// do, before either normalization runs; nothing is written.
TEST_F(CommandSequence, MissingInputsAreToldOnceBeforeTheNormalizations) {
    const std::string hint = std::string(MissingTraverseFileHint);
    const struct {
        const char* name;
        std::vector<const char*> removed;
        std::string message;
    } cases[] = {
        {"sheet", {"Thdat.txt"}, "В каталоге нет файла Thdat.txt\n" + hint},
        {"catalogue", {"Obcat.txt"}, "В каталоге нет файла Obcat.txt\n" + hint},
        {"both",
         {"Obcat.txt", "Thdat.txt"},
         "В каталоге нет файла Obcat.txt\nВ каталоге нет файла Thdat.txt\n" + hint},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
        for (const char* name : c.removed) {
            std::filesystem::remove(folder / name);
        }
        window.clearShown();
        EXPECT_EQ(form.perform(Control::Button3), ClickOutcome::Stopped);
        EXPECT_EQ(window.messages(), std::vector<std::string>{c.message});
        // Missing files leave the marker at "kzm", unlike the rejected sheet in the test before,
        // which leaves it empty.
        EXPECT_EQ(form.session.AuthorizationMarker, "kzm");
        EXPECT_FALSE(folder.has("Thlst.txt"));
        EXPECT_FALSE(folder.has("Pelgor.txt"));
    }
}

}  // namespace
}  // namespace pelgor

/*
 * Runs the GSI import from end to end, first as the pelgor-cli command and then from the form's
 * window. Both routes turn one GSI file into Thdat.txt and the protocol Pelgor_gsi.txt, and the
 * tests compare those files, the messages and the backup with the known example. Questions are met
 * differently: the command line stops and names the option that answers them, while the window
 * takes answers that the test queues before the command starts. Most tests vary the file, the
 * options or the folder's earlier contents and expect either the same sheet or an untouched
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "core/text.hpp"
#include "gsi/gsi_test_file.hpp"
#include "gsi_import/gsi_import_command.hpp"
#include "support/cli_run.hpp"
#include "support/form_fixture.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::GsiStyle;
using testing::TempFolder;
using testing::TestReading;

const std::string ExampleSheet = testing::readTestData("example/Thdat.normal.txt");

// Two sets are needed for a spread between sets to exist; fields not set here keep the defaults of
// GsiStyle.
GsiStyle twoSetsInGon() {
    GsiStyle style;
    style.sets = 2;
    style.slope = true;
    style.lengthUnit = '6';
    return style;
}

// A folder with the example's catalogue, and a GSI file of the example's
// traverse beside it (as on a memory card).
class GsiImportCommand : public ::testing::Test {
  protected:
    GsiImportCommand() {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
        writeGsi(testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon()));
    }

    // The measurement file lives in a folder of its own, so the working directory shows only what
    // a test or the import put there. The name stays HOD1.GSI because the expected messages quote
    // it.
    void writeGsi(const std::string& text) { card.write("HOD1.GSI", text); }
    std::string gsiPath() const { return (card / "HOD1.GSI").string(); }

    // Starts the whole command anew and reads HOD1.GSI as it is at that moment, so a test can
    // rewrite the file between runs. The options follow the two positional arguments.
    testing::CliRun importGsi(std::vector<std::string> options = {}) const {
        std::vector<std::string> words = {"import-gsi", folder.path().string(), gsiPath()};
        words.insert(words.end(), options.begin(), options.end());
        return testing::runPelgorCli(words);
    }

    bool has(std::string_view name) const { return folder.has(name); }

    TempFolder folder;
    TempFolder card;
};

TEST_F(GsiImportCommand, TheSheetOfAGsiFileComputesAsTheTestExample) {
    const testing::CliRun imported = importGsi();
    ASSERT_EQ(imported.status, CliCompleted) << imported.messages;
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);
    // Standard output carries just the paths of the written files, protocol first; the text meant
    // for people is collected separately in messages.
    EXPECT_EQ(imported.out,
              (folder / "Pelgor_gsi.txt").string() + "\n" + (folder / "Thdat.txt").string() + "\n");
    EXPECT_EQ(imported.messages,
              "Ведомость Thdat.txt записана из файла HOD1.GSI (формат Leica GSI), точек хода: 7. "
              "Протокол — в файле Pelgor_gsi.txt\n\n");
    const std::string protocol = folder.read("Pelgor_gsi.txt");
    EXPECT_TRUE(protocol.starts_with(
        "Протокол импорта измерений из файла HOD1.GSI (формат Leica GSI)\r\n"));
    EXPECT_TRUE(protocol.ends_with("\r\nВсе измерения в допусках\r\n"));
    // The first line feed must directly follow the first carriage return: a bare line feed before
    // it would be found earlier and break the equality.
    EXPECT_EQ(protocol.find('\n'), protocol.find("\r\n") + 1);

    // The imported sheet is fed to the real computation, which finds the example's catalogue
    // written by the constructor.
    const testing::CliRun computed = testing::runPelgorCli({"compute", folder.path().string()});
    ASSERT_EQ(computed.status, CliCompleted) << computed.messages;
    EXPECT_EQ(folder.read("Pelgor.txt"), testing::readTestData("example/Pelgor.expected.txt"));
    EXPECT_EQ(folder.read("Thlst.txt"), testing::readTestData("example/Thlst.expected.txt"));
}

TEST_F(GsiImportCommand, AnExistingSheetIsKeptAsABackupOnlyAfterTheQuestion) {
    folder.write("Thdat.txt", "typed by hand\r\n");
    // Without --yes the question itself ends the run, before the sheet, the backup or the protocol
    // is written.
    const testing::CliRun asked = importGsi();
    EXPECT_EQ(asked.status, CliStopped);
    EXPECT_NE(asked.messages.find("В каталоге уже есть ведомость Thdat.txt. Сохранить ее в "
                                  "Thdat.bak и записать вместо нее ведомость из файла HOD1.GSI?"),
              std::string::npos);
    EXPECT_EQ(folder.read("Thdat.txt"), "typed by hand\r\n");
    EXPECT_FALSE(has("Thdat.bak"));
    EXPECT_FALSE(has("Pelgor_gsi.txt"));

    const testing::CliRun replaced = importGsi({"--yes"});
    ASSERT_EQ(replaced.status, CliCompleted) << replaced.messages;
    EXPECT_EQ(folder.read("Thdat.bak"), "typed by hand\r\n");
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);
}

TEST_F(GsiImportCommand, RefusalsLeaveTheFolderAsItWas) {
    folder.write("Thdat.txt", "typed by hand\r\n");
    const auto unchanged = [&] {
        EXPECT_EQ(folder.read("Thdat.txt"), "typed by hand\r\n");
        EXPECT_FALSE(has("Thdat.bak"));
        EXPECT_FALSE(has("Pelgor_gsi.txt"));
    };
    // The first line is valid and the second is not, so the refusal comes after part of the file
    // has been read. With --yes the existing sheet cannot be what stops the import.
    writeGsi("410001+00000001 42....+0000000A\r\nnot a GSI line\r\n");
    testing::CliRun refused = importGsi({"--yes"});
    EXPECT_EQ(refused.status, CliStopped);
    EXPECT_EQ(refused.messages,
              "Файл HOD1.GSI не импортирован: Строка 2 файла GSI не является блоком GSI (слово "
              "1): \"not\"\n\n");
    unchanged();

    card.write("HOD1.GSI", "");
    std::filesystem::remove(card / "HOD1.GSI");
    refused = importGsi({"--yes"});
    EXPECT_EQ(refused.status, CliStopped);
    EXPECT_EQ(refused.messages, "Файл HOD1.GSI не импортирован: файл не найден\n\n");
    unchanged();
}

TEST_F(GsiImportCommand, ReadingsBeyondTheLimitsAreWarnedAndTheImportGoesOn) {
    // The condition names no face, so the second set's readings from T3 to T4 shift alike. Angles
    // are in degrees here, hence 12 / 3600 for 12″.
    const auto tweak = [](TestReading& reading) {
        if (reading.setup == "T3" && reading.target == "T4" && reading.set == 2) {
            reading.horizontal += 12.0 / 3600;  // the second set's angle is 12″ larger
        }
    };
    writeGsi(testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon(), tweak));
    testing::CliRun imported = importGsi();
    EXPECT_EQ(imported.status, CliCompleted);
    // 12″ is within the default spread limit. The searched word also begins the summary
    // "Превышений допусков", so its absence rules out single warnings and the total alike.
    EXPECT_EQ(imported.messages.find("Превышен"), std::string::npos);

    // With the first run's sheet still there, the second would stop at the question about
    // replacing it.
    std::filesystem::remove(folder / "Thdat.txt");
    // Option values are accepted both as the next word and after an equals sign. The spread of 12″
    // now exceeds 10″, and the collimation error of 3″ exceeds 2″.
    imported = importGsi({"--max-spread", "10", "--max-collimation=2"});
    EXPECT_EQ(imported.status, CliCompleted);
    EXPECT_NE(imported.messages.find("Превышен допуск: станция T3, угол T2 – T4: расхождение "
                                     "приемов 12.0\", допуск 10.0\"\n"),
              std::string::npos)
        << imported.messages;
    EXPECT_NE(imported.messages.find("коллимационная ошибка 3.0\", допуск 2.0\""),
              std::string::npos);
    // The total fits 9 setups with 2 targets in 2 sets, which makes 36 collimation excesses, plus
    // the one spread at T3.
    EXPECT_NE(imported.messages.find("Превышений допусков: 37"), std::string::npos)
        << imported.messages;
    EXPECT_NE(folder.read("Pelgor_gsi.txt").find("Превышений допусков: 37\r\n"), std::string::npos);
    EXPECT_TRUE(has("Thdat.txt"));
}

// Adds a reading of CHURCH right behind the first line of the file, so that it falls to the first
// setup, which also reads the orientation point. The text must contain a CR LF: without one, npos
// + 2 wraps round to 1 and the insertion would split the first word.
std::string withSpireReadAt(const std::string& gsi) {
    testing::GsiFileWriter spire(twoSetsInGon());
    TestReading church;
    church.setup = "T1";
    church.target = "CHURCH";
    church.horizontal = 77;
    church.zenith = 80;
    spire.reading(church);
    std::string text = gsi;
    return text.insert(text.find("\r\n") + 2, spire.text);
}

TEST_F(GsiImportCommand, AnOrientationPointThatIsNotUniqueIsNamedOnTheCommandLine) {
    writeGsi(withSpireReadAt(testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon())));
    // The start now reads two points that are not traverse stations, and either could be the
    // orientation point, so the import asks instead of guessing.
    const testing::CliRun asked = importGsi();
    EXPECT_EQ(asked.status, CliStopped);
    EXPECT_NE(asked.messages.find("(CHURCH, pp2222). Укажите ориентирный пункт начала хода (в "
                                  "pelgor-cli — параметром --start-orientation ИМЯ)"),
              std::string::npos)
        << asked.messages;
    EXPECT_FALSE(has("Thdat.txt"));
    // Once pp2222 is named, the reading of CHURCH no longer matters and the sheet equals that of
    // the plain example.
    const testing::CliRun named = importGsi({"--start-orientation", "pp2222"});
    EXPECT_EQ(named.status, CliCompleted) << named.messages;
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);
}

TEST_F(GsiImportCommand, ATraverseInsideANetworkImportsAlongTheRouteGiven) {
    writeGsi(testing::exampleInANetwork(twoSetsInGon()));
    const testing::CliRun asked = importGsi();
    EXPECT_EQ(asked.status, CliStopped);
    EXPECT_NE(asked.messages.find("Укажите станции хода по порядку (в pelgor-cli — параметром "
                                  "--route ИМЯ,ИМЯ,…)"),
              std::string::npos)
        << asked.messages;
    EXPECT_FALSE(has("Thdat.txt"));
    EXPECT_FALSE(has("Pelgor_gsi.txt"));
    // The blank after the first comma is deliberate: names in the list are trimmed before they are
    // matched with the stations.
    const testing::CliRun routed = importGsi({"--route", "pp1111, T1,T2,T3,T4,T5,T6,T7,pp5555"});
    EXPECT_EQ(routed.status, CliCompleted) << routed.messages;
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);
}

class GsiImportWindow : public testing::FormFixture {};

TEST_F(GsiImportWindow, ANetworkAsksForTheRouteInAList) {
    folder.write("HOD1.GSI", testing::exampleInANetwork(twoSetsInGon()));
    const std::vector<std::string> stations = testing::testExampleTraverse().setups;
    window.pickNext(folder / "HOD1.GSI");
    // Answers are queued before the command runs, because the dialogs open inside it. The file is
    // picked first, then the stations are ordered.
    window.orderNext(stations);
    EXPECT_EQ(form.perform([&] { return importMeasurementsFromWindow(form); }),
              ClickOutcome::Completed);
    EXPECT_EQ(window.lastChoiceItems(), stations);
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);

    // Cancelled, the list says how pelgor-cli takes the route; nothing is written.
    std::filesystem::remove(folder / "Thdat.txt");
    window.pickNext(folder / "HOD1.GSI");
    // An empty answer stands for cancelling the list. The command cannot go on without a route, so
    // the outcome is Stopped.
    window.orderNext(std::nullopt);
    EXPECT_EQ(form.perform([&] { return importMeasurementsFromWindow(form); }),
              ClickOutcome::Stopped);
    EXPECT_TRUE(
        window.messages().back().ends_with("(в pelgor-cli — параметром --route ИМЯ,ИМЯ,…)"));
    EXPECT_FALSE(folder.has("Thdat.txt"));
}

TEST_F(GsiImportWindow, TheButtonPicksTheFileShowsTheSheetAndTheProtocol) {
    TempFolder card;
    card.write("HOD1.GSI",
               withSpireReadAt(testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon())));
    chooseFolder();
    folder.write("Thdat.txt", "old\r\n");
    // This import opens three dialogs: the file, the choice of orientation point between CHURCH
    // and pp2222, and the question about replacing the old sheet.
    window.pickNext(card / "HOD1.GSI");
    window.chooseNext("pp2222");
    window.answerNext(true);
    EXPECT_EQ(form.perform([&] { return importMeasurementsFromWindow(form); }),
              ClickOutcome::Completed);

    // Every format's files together, then each format by its name.
    const std::vector<FileFilter>& filters = window.lastFileDialog()->filters;
    // The joint entry comes first, five single formats follow, and the pattern * for any file is
    // last.
    ASSERT_EQ(filters.size(), 7u);
    EXPECT_EQ(filters[0].patterns.size(), 12u);
    EXPECT_EQ(filters[1].caption, "Leica GSI");
    EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.gsi", "*.GSI"}));
    EXPECT_EQ(filters[5].caption, "Trimble M5");
    EXPECT_EQ(filters[6].patterns, (std::vector<std::string>{"*"}));
    EXPECT_EQ(window.lastChoiceItems(), (std::vector<std::string>{"CHURCH", "pp2222"}));
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);
    EXPECT_EQ(folder.read("Thdat.bak"), "old\r\n");
    // The panes must show what was written to disk; splitLines removes the line ends, so the
    // comparison is by lines.
    EXPECT_EQ(window.paneLines(Control::Memo2), splitLines(ExampleSheet));
    EXPECT_EQ(window.paneLines(Control::Memo3), splitLines(folder.read("Pelgor_gsi.txt")));
    EXPECT_FALSE(window.isEnabled(Control::Button16));
    EXPECT_EQ(window.messages().back(),
              "Ведомость Thdat.txt записана из файла HOD1.GSI (формат Leica GSI), точек хода: 7. "
              "Протокол — в файле Pelgor_gsi.txt");
}

TEST_F(GsiImportWindow, WithoutAFolderTheFilesFolderBecomesTheWorkingDirectory) {
    folder.write("HOD1.GSI", testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon()));
    // No folder has been chosen at this point, unlike in the test above, so the import takes the
    // one that holds the picked file.
    window.pickNext(folder / "HOD1.GSI");
    EXPECT_EQ(form.perform([&] { return importMeasurementsFromWindow(form); }),
              ClickOutcome::Completed);
    EXPECT_EQ(form.session.WorkingDirectory, folder.path().string());
    EXPECT_EQ(folder.read("Thdat.txt"), ExampleSheet);
    // Button3 is disabled at start-up, so this shows that the folder was applied in full and not
    // merely stored.
    EXPECT_TRUE(window.isEnabled(Control::Button3));

    // A cancelled choice changes nothing.
    window.pickNext(std::nullopt);
    // Cancelling the file dialog counts as Completed, whereas cancelling the route list gives
    // Stopped.
    EXPECT_EQ(form.perform([&] { return importMeasurementsFromWindow(form); }),
              ClickOutcome::Completed);
}

TEST_F(GsiImportWindow, EveryExceedanceIsListedInOneBoxWithTheProtocol) {
    folder.write("HOD1.GSI", testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon()));
    chooseFolder();
    // The request is built directly so that the collimation limit can be lowered to 2″, below the
    // 3″ error in the example's readings.
    RawImportRequest request{folder.path(), folder / "HOD1.GSI", {}, {}, false};
    request.limits.collimation = 2;
    EXPECT_EQ(form.perform([&] { return runRawImport(form, request); }), ClickOutcome::Completed);

    // However many limits are exceeded, a single box appears; the assertion also guards the calls
    // of front() below.
    ASSERT_EQ(window.shown().size(), 1u);
    EXPECT_EQ(window.shown().front().kind, testing::Shown::Kind::Findings);
    const FindingsReport& report = window.findings().front();
    EXPECT_EQ(report.title, "Импорт измерений");
    EXPECT_TRUE(report.text.starts_with("Ведомость Thdat.txt записана из файла HOD1.GSI"));
    // The number in the text is checked against the list itself, so the two cannot drift apart and
    // no fixed count is needed here.
    EXPECT_NE(report.text.find("Превышений допусков: " + std::to_string(report.findings.size())),
              std::string::npos);
    EXPECT_GT(report.findings.size(), 20u);
    EXPECT_NE(report.findings.front().find("коллимационная ошибка"), std::string::npos);
    EXPECT_EQ(report.details, splitLines(folder.read("Pelgor_gsi.txt")));
}

}  // namespace
}  // namespace pelgor

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "commands/handler_table.hpp"
#include "core/file_system.hpp"
#include "core/folder_lock.hpp"
#include "form/main_form.hpp"
#include "form/working_directory.hpp"
#include "support/cli_run.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;
using testing::TempFolder;
using testing::temporariesIn;
namespace fs = std::filesystem;

void writeExample(const TempFolder& folder, std::string_view layout) {
    folder.write("Obcat.txt",
                 testing::readTestData("example/Obcat." + std::string(layout) + ".txt"));
    folder.write("Thdat.txt",
                 testing::readTestData("example/Thdat." + std::string(layout) + ".txt"));
}

bool isLink(const fs::path& path) {
    std::error_code ignored;
    return fs::is_symlink(path, ignored);
}

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// A command of pelgor-cli and the names it writes that the program chooses.
struct Step {
    std::vector<std::string> words;  // after the folder
    std::vector<std::string> written;
};

const std::vector<Step>& stepsOfAWholeRun() {
    static const std::vector<Step> steps = {
        {{"normalize-catalogue"}, {"obcat.bak", "obv.txt"}},
        {{"normalize-sheet"}, {"Thdat.bak", "Pelgor_v.txt"}},
        {{"compute"},
         {"obcat.bak", "obv.txt", "Thdat.bak", "Pelgor_v.txt", "Pelgor.txt", "Thlst.txt"}},
        {{"adjust"}, {"obcat.bak", "obv.txt", "Thdat.bak", "Pelgor_v.txt", "Pelgor_mnk.txt"}},
        {{"export"}, {"Pelgor.csv", "Pelgor.dxf"}},
        {{"stations-to-catalogue"}, {"obcat.bak", "obv.txt"}},
        {{"add-point", "pp9", "1", "2", "3"}, {"obcat.bak", "obv.txt"}},
        {{"delete-point", "pp9"}, {"obcat.bak", "obv.txt"}},
        {{"report", "--checked-by", "Проверяющий"}, {"Pelgor_v.txt"}},
        {{"word"}, {"Pelgor.txt.doc"}},
    };
    return steps;
}

// A link planted at every name a command writes, each pointing at a file
// outside the folder: the command replaces the links and the files outside
// keep their bytes.
TEST(PlantedLinks, ANameTheProgramWritesIsReplacedNeverFollowed) {
    TempFolder folder;
    TempFolder outside;
    writeExample(folder, "typed");
    for (const Step& step : stepsOfAWholeRun()) {
        SCOPED_TRACE(step.words.front());
        std::vector<std::string> planted = step.written;
        planted.emplace_back(FolderLockFile);
        for (const std::string& name : planted) {
            fs::remove(folder / name);
            outside.write(name, "outside " + name);
            fs::create_symlink(outside / name, folder / name);
        }
        std::vector<std::string> words = {step.words.front(), folder.path().string()};
        words.insert(words.end(), step.words.begin() + 1, step.words.end());
        const auto run = runPelgorCli(words);
        EXPECT_EQ(run.status, 0) << run.messages;
        for (const std::string& name : planted) {
            EXPECT_EQ(outside.read(name), "outside " + name) << name;
            EXPECT_FALSE(isLink(folder / name)) << name;
        }
        EXPECT_EQ(temporariesIn(folder.path()), std::vector<std::string>{});
    }
    EXPECT_TRUE(folder.has("Pelgor.txt.doc"));
    EXPECT_TRUE(folder.read("Pelgor.dxf").ends_with("EOF\n"));
}

// The user's catalogue and sheet kept elsewhere behind links: rewritten
// where the links point, in that folder, keeping their modes; the links stay.
TEST(PlantedLinks, TheUsersOwnFilesAreRewrittenWhereTheirLinksPoint) {
    TempFolder folder;
    TempFolder elsewhere;
    writeExample(elsewhere, "typed");
    fs::permissions(elsewhere / "Obcat.txt", fs::perms(0640));
    for (const char* name : {"Obcat.txt", "Thdat.txt"}) {
        fs::create_symlink(elsewhere / name, folder / name);
    }
    const auto run = runPelgorCli({"compute", folder.path().string()});
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_TRUE(isLink(folder / "Obcat.txt"));
    EXPECT_TRUE(isLink(folder / "Thdat.txt"));
    EXPECT_EQ(elsewhere.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_EQ(elsewhere.read("Thdat.txt"), testing::readTestData("example/Thdat.normal.txt"));
    EXPECT_EQ(modeOf(elsewhere / "Obcat.txt"), 0640u);
    EXPECT_EQ(temporariesIn(elsewhere.path()), std::vector<std::string>{});
}

// Rewrites keep the mode each file had, whichever command rewrites it.
TEST(FileModes, RewrittenFilesKeepTheirModes) {
    TempFolder folder;
    writeExample(folder, "typed");
    const std::vector<std::pair<std::string, unsigned>> modes = {
        {"Obcat.txt", 0600},  {"Thdat.txt", 0640},  {"obcat.bak", 0600},
        {"Thdat.bak", 0640},  {"Pelgor.txt", 0600}, {"Thlst.txt", 0640},
        {"Pelgor.csv", 0600}, {"Pelgor.dxf", 0640}, {"Pelgor_mnk.txt", 0600},
    };
    for (const auto& [name, mode] : modes) {
        if (!folder.has(name)) {
            folder.write(name, "old");
        }
        fs::permissions(folder / name, fs::perms(mode));
    }
    for (const char* command : {"compute", "export", "adjust"}) {
        const auto run = runPelgorCli({command, folder.path().string()});
        ASSERT_EQ(run.status, 0) << run.messages;
    }
    for (const auto& [name, mode] : modes) {
        EXPECT_EQ(modeOf(folder / name), mode) << name;
        EXPECT_NE(folder.read(name), "old") << name;
    }
}

// Runs the commands as an ordinary user in a child process; its exit status
// is the number of the first check that failed, 0 when all held.
int asOrdinaryUser(const std::function<int()>& checks) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(100);
        }
        ::_exit(checks());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A file the user may not write is not replaced: a catalogue that would
// change is refused before anything is written; one already in its normal
// layout (and such a sheet) computes without complaint.
TEST(FileModes, AReadOnlyFileIsRefusedOnlyWhenItsBytesWouldChange) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "switching to an ordinary user needs root; this test runs as uid "
                     << ::geteuid();
    }
    TempFolder typed;
    TempFolder normal;
    writeExample(typed, "typed");
    writeExample(normal, "normal");
    for (const TempFolder* folder : {&typed, &normal}) {
        fs::permissions(folder->path(), fs::perms(0777));
        fs::permissions(*folder / "Obcat.txt", fs::perms(0444));
        fs::permissions(*folder / "Thdat.txt", fs::perms(0444));
    }
    const int failed = asOrdinaryUser([&] {
        const auto refused = runPelgorCli({"normalize-catalogue", typed.path().string()});
        if (refused.status != 2 ||
            refused.messages.find("защищен от записи") == std::string::npos) {
            return 1;
        }
        if (typed.read("Obcat.txt") != testing::readTestData("example/Obcat.typed.txt") ||
            typed.has("obcat.bak") || typed.has("obv.txt")) {
            return 2;
        }
        if (runPelgorCli({"normalize-sheet", typed.path().string()}).status != 2 ||
            typed.has("Thdat.bak")) {
            return 3;
        }
        if (runPelgorCli({"delete-point", typed.path().string(), "pp1111"}).status != 2 ||
            typed.has("obcat.bak")) {
            return 4;
        }
        const auto computed = runPelgorCli({"compute", normal.path().string()});
        if (computed.status != 0 ||
            normal.read("Pelgor.txt") != testing::readTestData("example/Pelgor.expected.txt")) {
            return 5;
        }
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(normal.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
}

class FolderLocking : public ::testing::Test {
  protected:
    FolderLocking() { FolderLock::setWait(std::chrono::milliseconds(150)); }
    ~FolderLocking() override { FolderLock::setWait(std::chrono::milliseconds(5000)); }
    TempFolder folder;
};

// Another program holding the folder: a writing command waits, then refuses
// with the folder's name and changes nothing; a reading one runs.
TEST_F(FolderLocking, ACommandRefusesWhileAnotherProgramHoldsTheFolder) {
    writeExample(folder, "typed");
    const FolderLock other(folder.path());
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"add-point", folder.path().string(), "pp9", "1", "2", "3"},
          {"compute", folder.path().string()},
          {"export", folder.path().string()}}) {
        const auto run = runPelgorCli(words);
        EXPECT_EQ(run.status, 1) << words.front() << run.messages;
        EXPECT_NE(run.messages.find("Каталог \"" + folder.path().string() + "\" занят"),
                  std::string::npos)
            << run.messages;
    }
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_FALSE(folder.has("Thlst.txt"));

    testing::RecordingWindow window;
    MainForm form(window, handlerTable());
    form.FormCreate();
    form.session.WorkingDirectory = folder.path().string();
    EnableSessionCommands(form);
    EXPECT_EQ(form.press(Control::Button1), ClickOutcome::Completed);  // reads only
    window.clearShown();
    EXPECT_EQ(form.press(Control::Button7), ClickOutcome::Stopped);
    EXPECT_EQ(window.errors().size(), 0u);
    EXPECT_FALSE(folder.has("obcat.bak"));

    // The test example chooses its folder first, and locks it once chosen.
    TempFolder empty;
    const FolderLock held(empty.path());
    testing::RecordingWindow fresh;
    MainForm first(fresh, handlerTable());
    first.FormCreate();
    fresh.pickNext(empty.path());
    fresh.answerNext(true);
    EXPECT_EQ(first.press(Control::Button10), ClickOutcome::Stopped);
    EXPECT_EQ(first.session.WorkingDirectory, empty.path().string());
    EXPECT_FALSE(empty.has("Obcat.txt"));
}

// Two windows on one folder take turns: the second waits for the first.
TEST_F(FolderLocking, ASecondWindowWaitsForTheFirst) {
    FolderLock::setWait(std::chrono::milliseconds(3000));
    writeExample(folder, "typed");
    std::optional<FolderLock> first(std::in_place, folder.path());
    std::thread release([&first] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        first.reset();
    });
    testing::RecordingWindow window;
    MainForm form(window, handlerTable());
    form.FormCreate();
    form.session.WorkingDirectory = folder.path().string();
    EnableSessionCommands(form);
    EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    release.join();
    EXPECT_EQ(folder.read("Pelgor.txt"), testing::readTestData("example/Pelgor.expected.txt"));
}

// A failing medium at every step of the exports: the exit status says so,
// each file holds its old bytes or its whole new ones, and no temporary stays.
TEST(InjectedFailure, EveryStepOfTheExportsCanFail) {
    TempFolder reference;
    writeExample(reference, "typed");
    ASSERT_EQ(runPelgorCli({"compute", reference.path().string()}).status, 0);
    ASSERT_EQ(runPelgorCli({"export", reference.path().string()}).status, 0);
    const std::string csv = reference.read("Pelgor.csv");
    const std::string dxf = reference.read("Pelgor.dxf");

    int failures = 0;
    for (int n = 1; n < 100; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        TempFolder folder;
        for (const char* name : {"Obcat.txt", "Thdat.txt", "Pelgor.txt"}) {
            folder.write(name, reference.read(name));
        }
        folder.write("Pelgor.csv", "old csv");
        files::failOperation(n);
        const auto run = runPelgorCli({"export", folder.path().string()});
        const bool struck = files::operationFailed();
        files::failOperation(0);
        if (!struck) {
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(folder.read("Pelgor.dxf"), dxf);
            break;
        }
        ++failures;
        EXPECT_EQ(run.status, 2) << run.messages;
        EXPECT_TRUE(folder.read("Pelgor.csv") == "old csv" || folder.read("Pelgor.csv") == csv);
        EXPECT_TRUE(!folder.has("Pelgor.dxf") || folder.read("Pelgor.dxf") == dxf);
        EXPECT_EQ(temporariesIn(folder.path()), std::vector<std::string>{});
    }
    EXPECT_GT(failures, 0);
}

}  // namespace
}  // namespace pelgor

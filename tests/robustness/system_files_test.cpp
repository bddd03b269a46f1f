// Files as the system sees them: device nodes and pipes, outputs named over
// the folder's own files, links and "..", a lock that cannot be taken.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/folder_lock.hpp"
#include "support/cli_process.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;
using testing::TempFolder;
namespace fs = std::filesystem;

void writeExample(const fs::path& folder, std::string_view layout = "typed") {
    for (const char* name : {"Obcat", "Thdat"}) {
        std::ofstream(folder / (std::string(name) + ".txt"), std::ios::binary)
            << testing::readTestData("example/" + std::string(name) + "." + std::string(layout) +
                                     ".txt");
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

mode_t kindOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status.st_mode & S_IFMT;
}

// Everything a pipe delivers until its writers close it, read in the
// background while a command writes. The reader is let go, so that a pipe
// nobody ever writes fails the test instead of hanging it.
std::future<std::string> readPipeInBackground(const fs::path& fifo) {
    std::packaged_task<std::string()> task([fifo] { return readFile(fifo); });
    auto delivered = task.get_future();
    std::thread(std::move(task)).detach();
    return delivered;
}

std::string waitFor(std::future<std::string>& delivered) {
    if (delivered.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        return "(nothing came through the pipe)";
    }
    return delivered.get();
}

// A character device node like /dev/null in the test's own folder, or
// nothing where the system does not let this user make one.
bool makeNullDevice(const fs::path& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
}

// pelgor-cli as its own program, its standard output a pipe this test reads.
struct PipedRun {
    int status;
    std::string out;
};

PipedRun runWithPipedOutput(const std::vector<std::string>& arguments, const fs::path& messages) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    std::vector<std::string> words = {PELGOR_CLI_PROGRAM};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addclose(&actions, ends[0]);
    posix_spawn_file_actions_addopen(&actions, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ends[0]);
    return {testing::exitStatusOf(pid), out};
}

// A pipe or a character device named as an output is written in place: the
// node stays what it was and the reader gets the whole output.
TEST(DevicesAndPipes, OutputsGoIntoPipesAndDevicesInPlace) {
    TempFolder folder;
    writeExample(folder.path());
    ASSERT_EQ(runPelgorCli(
                  {"adjust", folder.path().string(), "--json", (folder / "regular.json").string()})
                  .status,
              0);
    const std::string json = folder.read("regular.json");
    ASSERT_TRUE(json.starts_with("{"));
    ASSERT_EQ(::mkfifo((folder / "json.fifo").c_str(), 0600), 0);
    auto delivered = readPipeInBackground(folder / "json.fifo");
    const auto run =
        runPelgorCli({"adjust", folder.path().string(), "--json", (folder / "json.fifo").string()});
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(waitFor(delivered), json);
    EXPECT_EQ(kindOf(folder / "json.fifo"), S_IFIFO);

    // The system's own name for the standard output, a pipe here.
    const auto piped = runWithPipedOutput({"adjust", folder.path().string(), "--json", "/dev/fd/1"},
                                          folder / "messages");
    EXPECT_EQ(piped.status, 0) << readFile(folder / "messages");
    EXPECT_EQ(piped.out.substr(0, json.size()), json);

    if (!makeNullDevice(folder / "null")) {
        GTEST_SKIP() << "this user may not make device nodes";
    }
    fs::create_symlink("null", folder / "to-null");
    for (const char* name : {"null", "to-null"}) {
        const auto written =
            runPelgorCli({"adjust", folder.path().string(), "--json", (folder / name).string()});
        EXPECT_EQ(written.status, 0) << written.messages;
    }
    EXPECT_EQ(kindOf(folder / "null"), S_IFCHR);
    EXPECT_EQ(kindOf(folder / "to-null"), S_IFLNK);
}

// The folder's own names standing as nodes: a device is written in place, a
// pipe nobody reads is refused at once (never waited for, never replaced).
TEST(DevicesAndPipes, NodesAtTheProgramsOwnNamesAreNeverReplaced) {
    TempFolder folder;
    writeExample(folder.path());
    ASSERT_EQ(::mkfifo((folder / "Pelgor.csv").c_str(), 0600), 0);
    const auto refused = runPelgorCli({"export", folder.path().string(), "--csv"});
    EXPECT_EQ(refused.status, 2) << refused.messages;
    EXPECT_NE(refused.messages.find("Pelgor.csv"), std::string::npos) << refused.messages;
    EXPECT_EQ(kindOf(folder / "Pelgor.csv"), S_IFIFO);

    if (!makeNullDevice(folder / "Pelgor.dxf")) {
        GTEST_SKIP() << "this user may not make device nodes";
    }
    const auto written = runPelgorCli({"export", folder.path().string(), "--dxf"});
    EXPECT_EQ(written.status, 0) << written.messages;
    EXPECT_EQ(kindOf(folder / "Pelgor.dxf"), S_IFCHR);
}

// The user's catalogue or sheet behind a link to a node (or being one) is
// refused, naming it, before anything is written; the node stays.
TEST(DevicesAndPipes, TheUsersFilesAsNodesAreRefused) {
    TempFolder folder;
    writeExample(folder.path());
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::remove(folder / "Obcat.txt");
    fs::create_symlink(folder / "pipe", folder / "Obcat.txt");
    const auto run = runPelgorCli({"add-point", folder.path().string(), "pp9", "1", "2", "3"});
    EXPECT_NE(run.status, 0) << run.messages;
    EXPECT_NE(run.messages.find("именованный канал"), std::string::npos) << run.messages;
    EXPECT_NE(run.messages.find((folder / "pipe").string()), std::string::npos) << run.messages;
    EXPECT_EQ(kindOf(folder / "pipe"), S_IFIFO);
    EXPECT_EQ(kindOf(folder / "Obcat.txt"), S_IFLNK);
    EXPECT_FALSE(folder.has("obcat.bak"));

    fs::remove(folder / "Thdat.txt");
    ASSERT_EQ(::mkfifo((folder / "Thdat.txt").c_str(), 0600), 0);
    EXPECT_THROW(files::writeBytes(folder / "Thdat.txt", "x", files::AtLink::Follow), IoError);
    EXPECT_EQ(kindOf(folder / "Thdat.txt"), S_IFIFO);
    fs::create_directory(folder / "dir");
    EXPECT_THROW(files::writeBytes(folder / "dir", "x", files::AtLink::Output), IoError);
    EXPECT_TRUE(fs::is_directory(folder / "dir"));
}

// An output named over a file the folder keeps, however the name reaches it,
// or over another output of the same command: a usage error naming both,
// and nothing written.
TEST(OutputsOverInputs, AreRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    TempFolder other;
    writeExample(folder.path());
    folder.write("obcat.bak", "backup");
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "Obcat.txt", other / "catalogue-link");
    fs::create_hard_link(folder / "Thdat.txt", other / "sheet-hard-link");
    struct Case {
        std::vector<std::string> words;  // after the folder
        std::string named;               // the folder's file named in the refusal
    };
    std::vector<Case> cases = {
        {{"--json", (folder / "Obcat.txt").string()}, "Obcat.txt"},
        {{"--json", (folder / "sub/../Thdat.txt").string()}, "Thdat.txt"},
        {{"--json", (other / "catalogue-link").string()}, "Obcat.txt"},
        {{"--json", (other / "sheet-hard-link").string()}, "Thdat.txt"},
        {{"--json", (folder / "obcat.bak").string()}, "obcat.bak"},
        {{"--json", (folder / "Pelgor_mnk.txt").string()}, "Pelgor_mnk.txt"},
        {{"--json", (folder / "Pelgor_gsi.txt").string()}, "Pelgor_gsi.txt"},
        {{"--json", (folder / "Pelgor_header.txt").string()}, "Pelgor_header.txt"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> words = {"adjust", folder.path().string()};
        words.insert(words.end(), c.words.begin(), c.words.end());
        const auto run = runPelgorCli(words);
        EXPECT_EQ(run.status, 64) << c.words[1] << run.messages;
        EXPECT_NE(run.messages.find(c.words[1]), std::string::npos) << run.messages;
        EXPECT_NE(run.messages.find((folder / c.named).string()), std::string::npos)
            << run.messages;
    }
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_EQ(folder.read("Thdat.txt"), testing::readTestData("example/Thdat.typed.txt"));
    EXPECT_EQ(folder.read("obcat.bak"), "backup");
    EXPECT_FALSE(folder.has("Pelgor_mnk.txt"));
#ifdef PELGOR_CLI_DRAWS_SKETCH
    const auto both = runPelgorCli({"sketch", folder.path().string(), "--png",
                                    (other / "s").string(), "--svg", (other / "s").string()});
    EXPECT_EQ(both.status, 64) << both.messages;
    EXPECT_NE(both.messages.find("--png"), std::string::npos) << both.messages;
    EXPECT_FALSE(other.has("s"));
#endif
}

// Links and ".." as the system resolves them: the folder named through a
// link and "..", a catalogue reached by a chain of relative links, each read
// from the link's own real folder.
TEST(LinksAndDotDot, FoldersAndLinksAreResolvedByTheSystem) {
    TempFolder root;
    fs::create_directories(root / "real/proj");
    fs::create_directories(root / "real/shared");
    fs::create_directories(root / "real/hop");
    fs::create_directories(root / "shared");
    fs::create_symlink("real/proj", root / "alias");
    writeExample(root / "real/shared");
    fs::rename(root / "real/shared/Thdat.txt", root / "real/proj/Thdat.txt");
    root.write("shared/Obcat.txt", "decoy");  // where "alias/../shared" leads as text
    fs::create_symlink("../shared/Obcat.txt", root / "real/hop/catalogue");
    fs::create_symlink("../hop/catalogue", root / "real/proj/Obcat.txt");

    const auto run =
        runPelgorCli({"add-point", (root / "alias").string(), "NEWPT", "1000", "2000", "3"});
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(root.read("real/shared/Obcat.txt").find("NEWPT"), std::string::npos);
    EXPECT_EQ(root.read("shared/Obcat.txt"), "decoy");
    EXPECT_EQ(kindOf(root / "real/proj/Obcat.txt"), S_IFLNK);

    // "alias/.." is the folder the link's target lies in, not the root.
    writeExample(root / "real");
    writeExample(root.path());
    const auto normalized = runPelgorCli({"normalize-catalogue", (root / "alias/..").string()});
    EXPECT_EQ(normalized.status, 0) << normalized.messages;
    EXPECT_EQ(root.read("real/Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_EQ(root.read("Obcat.txt"), testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_EQ(files::resolvedPath(root / "alias/../hop"), fs::canonical(root / "real/hop"));
}

class LockRefusal : public ::testing::Test {
  protected:
    LockRefusal() { FolderLock::setWait(std::chrono::milliseconds(150)); }
    ~LockRefusal() override { FolderLock::setWait(std::chrono::milliseconds(5000)); }
    TempFolder folder;
};

// A lock file that cannot be opened stops a writing command: exit 1, the
// lock file named, nothing written.
TEST_F(LockRefusal, NoLockNoWrite) {
    writeExample(folder.path());
    fs::create_directory(folder / ".pelgor.lock");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"add-point", folder.path().string(), "pp9", "1", "2", "3"},
          {"compute", folder.path().string()}}) {
        const auto run = runPelgorCli(words);
        EXPECT_EQ(run.status, 1) << run.messages;
        EXPECT_NE(run.messages.find((folder / ".pelgor.lock").string()), std::string::npos)
            << run.messages;
    }
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_FALSE(folder.has("obcat.bak"));
    EXPECT_FALSE(folder.has("Pelgor.txt"));
}

// The lock file takes its mode from the folder, not from the umask: in a
// folder everyone writes, everyone can lock; a lock file another user keeps
// to themselves stops the command instead of being skipped.
TEST_F(LockRefusal, ALockFileOfAnotherUserIsNotSkipped) {
    fs::permissions(folder.path(), fs::perms(0777));
    const mode_t mask = ::umask(077);
    { const FolderLock lock(folder.path()); }
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / ".pelgor.lock").permissions(), fs::perms(0666));
    if (::geteuid() != 0) {
        GTEST_SKIP() << "acting as two users needs root; this test runs as uid " << ::geteuid();
    }
    writeExample(folder.path());
    fs::permissions(folder / "Obcat.txt", fs::perms(0666));
    ASSERT_EQ(::chown((folder / ".pelgor.lock").c_str(), 1234, 1234), 0);
    fs::permissions(folder / ".pelgor.lock", fs::perms(0600));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(100);
        }
        const auto run = runPelgorCli({"add-point", folder.path().string(), "pp9", "1", "2", "3"});
        const bool named = run.messages.find(".pelgor.lock") != std::string::npos;
        ::_exit(run.status == 1 && named ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.typed.txt"));
}

// The temporaries of a killed program are removed by the next command that
// holds the folder's lock; one a living program is still writing stays.
TEST(AbandonedTemporaries, AreRemovedUnderTheLock) {
    TempFolder folder;
    writeExample(folder.path());
    folder.write(".Obcat.txt.AbCdEfGh.pelgor-tmp", "left by a killed program");
    folder.write(".Thdat.txt.12345678.pelgor-tmp", "still being written");
    folder.write("notes.pelgor-tmp", "a file of the user's");
    const int writing = ::open((folder / ".Thdat.txt.12345678.pelgor-tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(writing, LOCK_EX), 0);
    const auto run = runPelgorCli({"normalize-catalogue", folder.path().string()});
    EXPECT_EQ(run.status, 0) << run.messages;
    ::close(writing);
    EXPECT_FALSE(folder.has(".Obcat.txt.AbCdEfGh.pelgor-tmp"));
    EXPECT_TRUE(folder.has(".Thdat.txt.12345678.pelgor-tmp"));
    EXPECT_TRUE(folder.has("notes.pelgor-tmp"));
}

}  // namespace
}  // namespace pelgor

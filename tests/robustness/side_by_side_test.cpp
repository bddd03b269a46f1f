/*
 * Runs the command-line program as separate processes to check what it leaves on disk when two
 * runs overlap or when space runs out. The side-by-side tests start two processes before waiting
 * for either, collect both exit statuses, and only then read the folder the two shared. The
 * full-disk test prepares results on a tiny mounted file system, records their bytes, fills the
 * remaining space, and compares the bytes again after each command. That order matters: the
 * snapshot has to follow the last successful write and precede the filler.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "compute/listing_sections.hpp"
#include "core/text.hpp"
#include "support/cli_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::exitStatusOf;
using testing::runPelgorCliProgram;
using testing::startPelgorCli;
using testing::TempFolder;
namespace fs = std::filesystem;

// Reads in binary, so line endings are compared exactly. A file that cannot be opened gives an
// empty string rather than an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// A typed catalogue of many points, so that each addition takes a while.
std::string largeCatalogue(int points) {
    std::string text = std::to_string(points) + "\r\n";
    for (int i = 0; i < points; ++i) {
        // For i = 7 this adds "p7 1007.125 5007.5 12.25", so names and coordinates differ from
        // line to line.
        text += "p" + std::to_string(i) + " " + std::to_string(1000 + i) + ".125 " +
                std::to_string(5000 + i) + ".5 12.25\r\n";
    }
    return text;
}

bool holdsPoint(const std::string& catalogue, std::string_view name) {
    for (const std::string& line : splitLines(catalogue)) {
        // The name is taken from the first eight columns and compared whole, so "a1" does not
        // match "a10". A line still in the typed layout, such as "p7 1007.125", is cut to "p7
        // 1007." and does not match "p7"; the lookup relies on the column layout. Lines shorter
        // than eight characters are simply taken whole.
        if (trimmed(std::string_view(line).substr(0, 8)) == name) {
            return true;
        }
    }
    return false;
}

// Two additions started together, again and again: each that reports
// success has its point in the catalogue.
TEST(SideBySide, PointAdditionsAtOnceBothKeepTheirPoints) {
    TempFolder folder;
    folder.write("Obcat.txt", largeCatalogue(20000));
    const std::string dir = folder.path().string();
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The catalogue carries over from round to round, so each round needs names not used
        // before.
        const std::string first = "a" + std::to_string(round);
        const std::string second = "b" + std::to_string(round);
        // Each process gets its own log, so the messages shown on a failure belong to one run.
        const pid_t one =
            startPelgorCli({"add-point", dir, first, "1.5", "2.5", "3.5"}, folder / "one.log");
        const pid_t two =
            startPelgorCli({"add-point", dir, second, "4.5", "5.5", "6.5"}, folder / "two.log");
        const int oneStatus = exitStatusOf(one);
        const int twoStatus = exitStatusOf(two);
        EXPECT_EQ(oneStatus, 0) << folder.read("one.log");
        EXPECT_EQ(twoStatus, 0) << folder.read("two.log");
        const std::string catalogue = folder.read("Obcat.txt");
        // Reads as "success implies the point is there": a run that failed is reported by the
        // status check above and not a second time here.
        EXPECT_TRUE(oneStatus != 0 || holdsPoint(catalogue, first)) << first;
        EXPECT_TRUE(twoStatus != 0 || holdsPoint(catalogue, second)) << second;
    }
}

// Two computations started together: both run, one after the other, and
// the listing always holds its three sections once.
TEST(SideBySide, ComputationsAtOnceLeaveAWholeListing) {
    TempFolder folder;
    const std::string dir = folder.path().string();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Only the two inputs are put back to their typed form; the results of the previous round
        // stay, so later rounds also compute over an existing listing.
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
        const pid_t one = startPelgorCli({"compute", dir}, folder / "one.log");
        const pid_t two = startPelgorCli({"compute", dir}, folder / "two.log");
        EXPECT_EQ(exitStatusOf(one), 0) << folder.read("one.log");
        EXPECT_EQ(exitStatusOf(two), 0) << folder.read("two.log");
        EXPECT_EQ(testing::listingSections(folder.read("Thlst.txt")).size(), 3u);
        EXPECT_EQ(folder.read("Pelgor.txt"), testing::readTestData("example/Pelgor.expected.txt"));
        EXPECT_FALSE(folder.has("obv.txt"));
        EXPECT_FALSE(folder.has("Pelgor_v.txt"));
    }
}

// A small file system of its own, unmounted at the end.
class SmallFileSystem {
  public:
    explicit SmallFileSystem(const fs::path& where) : where_(where) {
        fs::create_directory(where_);
        // The size option caps the file system at 512 KiB, little enough to fill quickly. A failed
        // mount is kept as a reason instead of failing here, so the test can skip itself.
        mounted_ = ::mount("tmpfs", where_.c_str(), "tmpfs", 0, "size=512k") == 0;
        if (!mounted_) {
            reason_ = std::string("mounting a tmpfs failed: ") + std::strerror(errno);
        }
    }
    // Only a mount that succeeded is undone. MNT_DETACH takes it out of the directory tree at
    // once, even if something on it is still in use.
    ~SmallFileSystem() {
        if (mounted_) {
            ::umount2(where_.c_str(), MNT_DETACH);
        }
    }
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

  private:
    fs::path where_;
    bool mounted_ = false;
    std::string reason_;
};

// Writes until the file system has no room left.
void fillUp(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    // A short write still counts as progress; the loop ends when write returns zero or an error.
    // The single bytes that follow use up any remainder too small for a whole block.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const std::string byte(1, 'x');
    while (::write(fd, byte.data(), 1) > 0) {
    }
    ::close(fd);
}

// On a full disk every writing command fails with status 2 and leaves each
// file as it was (or absent), never empty or cut short.
TEST(FullDisk, NothingIsLeftHalfWritten) {
    if (::geteuid() != 0) {
        std::cout << "Skipped: mounting a small tmpfs needs root; this test runs as uid "
                  << ::geteuid() << '\n';
        GTEST_SKIP() << "not root";
    }
    TempFolder base;
    // Declared after the base folder, so it is destroyed first and the mount is gone before the
    // base folder's own destructor runs.
    const SmallFileSystem small(base / "disk");
    if (!small.mounted()) {
        std::cout << "Skipped: " << small.reason() << '\n';
        GTEST_SKIP() << small.reason();
    }
    const fs::path dir = base / "disk";
    const auto write = [&dir](std::string_view name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    };
    write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    // Run while there is still room, to produce the Pelgor.txt and Thlst.txt watched below. The
    // log lies in the base folder, outside the small file system, so messages can still be written
    // once that is full.
    ASSERT_EQ(runPelgorCliProgram({"compute", dir.string()}, base / "log"), 0);
    // Gives the CSV export an older file to preserve; no DXF is made beforehand, so that export
    // must leave none behind.
    write("Pelgor.csv", "old csv");
    const std::vector<std::string> watched = {"Obcat.txt", "Thdat.txt", "Pelgor.txt", "Thlst.txt",
                                              "Pelgor.csv"};
    std::vector<std::string> before;
    for (const std::string& name : watched) {
        before.push_back(readFile(dir / name));
    }
    fillUp(dir / "filler");

    // The commands run in turn on the same full disk with nothing restored between them, so each
    // is held to the same first snapshot.
    std::vector<std::vector<std::string>> commands = {
        {"export", dir.string(), "--dxf"},
        {"export", dir.string(), "--csv"},
        {"compute", dir.string()},
        {"add-point", dir.string(), "pp9", "1", "2", "3"},
        {"normalize-catalogue", dir.string()},
    };
#ifdef PELGOR_CLI_DRAWS_SKETCH
    commands.push_back({"sketch", dir.string(), "--png", (dir / "s.png").string()});
    commands.push_back({"sketch", dir.string(), "--svg", (dir / "s.svg").string()});
#endif
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front() + " " + command.back());
        EXPECT_EQ(runPelgorCliProgram(command, base / "log"), 2) << readFile(base / "log");
        for (std::size_t i = 0; i < watched.size(); ++i) {
            EXPECT_EQ(readFile(dir / watched[i]), before[i]) << watched[i];
        }
        // The snapshot covers only known names; this pass over the directory looks for leftover
        // temporaries and for outputs that did not exist before.
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_FALSE(name.ends_with(".pelgor-tmp")) << name;
            EXPECT_NE(name, "Pelgor.dxf");
            EXPECT_NE(name, "s.png");
            EXPECT_NE(name, "s.svg");
        }
    }
}

}  // namespace
}  // namespace pelgor

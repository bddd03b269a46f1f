#include "core/file_system.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "core/errors.hpp"
#include "support/temp_folder.hpp"

namespace pelgor {
namespace {

using testing::TempFolder;

TEST(FileSystem, WritesLinesWithCrLfAndReadsThemBack) {
    TempFolder folder;
    files::writeLines(folder / "Obcat.txt", {"     1", "     All 1.000 2.000 3.000"});
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     All 1.000 2.000 3.000\r\n");
    EXPECT_EQ(files::readLines(folder / "Obcat.txt"),
              (std::vector<std::string>{"     1", "     All 1.000 2.000 3.000"}));
}

TEST(FileSystem, ReplacingAFileLeavesNoTemporaryBehind) {
    TempFolder folder;
    folder.write("Thdat.txt", "old");
    files::writeBytes(folder / "Thdat.txt", "new");
    EXPECT_EQ(folder.read("Thdat.txt"), "new");
    EXPECT_EQ(files::folderEntries(folder.path()), std::vector<std::string>{"Thdat.txt"});
}

TEST(FileSystem, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    TempFolder folder;
    folder.write("Obcat.txt", "old bytes");
    for (int step : {1, 2}) {  // creating the temporary, then putting it in place
        files::failOperation(step);
        EXPECT_THROW(files::writeBytes(folder / "Obcat.txt", "new"), IoError);
        files::failOperation(0);
        EXPECT_EQ(folder.read("Obcat.txt"), "old bytes");
        EXPECT_EQ(files::folderEntries(folder.path()), std::vector<std::string>{"Obcat.txt"});
    }
}

// A temporary is created afresh under a name of its own: nothing standing
// at a name of the older fixed pattern is opened, and the names it uses end
// neither in ".txt" nor in ".bak".
TEST(FileSystem, TemporariesAreFreshAndUnique) {
    TempFolder folder;
    TempFolder outside;
    outside.write("victim", "outside");
    std::filesystem::create_symlink(outside / "victim", folder / ".Obcat.txt.pelgor-tmp");
    files::writeBytes(folder / "Obcat.txt", "new");
    EXPECT_EQ(outside.read("victim"), "outside");
    EXPECT_EQ(folder.read("Obcat.txt"), "new");
}

// A new file gets the mode the user's umask gives; a replaced one keeps its
// own, also through a link the user's file is reached by.
TEST(FileSystem, ModesAreKept) {
    TempFolder folder;
    const mode_t mask = ::umask(022);
    files::writeBytes(folder / "new.txt", "x");
    EXPECT_EQ(std::filesystem::status(folder / "new.txt").permissions(),
              std::filesystem::perms(0644));
    for (unsigned mode : {0600u, 0640u, 0604u}) {
        std::filesystem::permissions(folder / "new.txt", std::filesystem::perms(mode));
        files::writeBytes(folder / "new.txt", "y");
        EXPECT_EQ(std::filesystem::status(folder / "new.txt").permissions(),
                  std::filesystem::perms(mode));
    }
    std::filesystem::create_symlink(folder / "new.txt", folder / "link.txt");
    files::writeBytes(folder / "link.txt", "z", files::AtLink::Follow);
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.txt"));
    EXPECT_EQ(folder.read("new.txt"), "z");
    EXPECT_EQ(std::filesystem::status(folder / "new.txt").permissions(),
              std::filesystem::perms(0604));
    ::umask(mask);
}

// An append never goes through a link; a link where a section would be
// appended is refused and the file it points to keeps its bytes.
TEST(FileSystem, AppendsRefuseALink) {
    TempFolder folder;
    TempFolder outside;
    outside.write("victim", "outside");
    std::filesystem::create_symlink(outside / "victim", folder / "Thlst.txt");
    EXPECT_THROW(files::appendBytes(folder / "Thlst.txt", "section"), IoError);
    EXPECT_EQ(outside.read("victim"), "outside");
    files::appendBytes(folder / "Thdat.bak", "one");
    files::appendBytes(folder / "Thdat.bak", "two");
    EXPECT_EQ(folder.read("Thdat.bak"), "onetwo");
}

TEST(FileSystem, ErrorsNameTheFileInRussian) {
    TempFolder folder;
    try {
        files::readBytes(folder / "Obcat.txt");
        FAIL() << "expected an input/output error";
    } catch (const IoError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Obcat.txt"), std::string::npos);
        EXPECT_NE(message.find("не найден"), std::string::npos) << message;
    }
    EXPECT_THROW(files::readBytes(folder.path()), IoError);  // a folder is not a file
    EXPECT_THROW(files::remove(folder / "obv.txt"), IoError);
}

TEST(FileSystem, ExistsOnlyForRegularFiles) {
    TempFolder folder;
    folder.write("Obcat.txt", "");
    std::filesystem::create_directory(folder / "Thdat.txt");
    EXPECT_TRUE(files::exists(folder / "Obcat.txt"));
    EXPECT_FALSE(files::exists(folder / "Thdat.txt"));
    EXPECT_FALSE(files::exists(folder / "Pelgor.txt"));
}

TEST(FileSystem, CopyReplacesTheDestinationAndKeepsTheModificationTime) {
    TempFolder folder;
    folder.write("Thlst.txt", "report\r\n");
    folder.write("Pelgor.txt.doc", "older and longer content");
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(48);
    std::filesystem::last_write_time(folder / "Thlst.txt", past);
    files::copy(folder / "Thlst.txt", folder / "Pelgor.txt.doc");
    EXPECT_EQ(folder.read("Pelgor.txt.doc"), "report\r\n");
    EXPECT_EQ(std::filesystem::last_write_time(folder / "Pelgor.txt.doc"), past);
}

}  // namespace
}  // namespace pelgor

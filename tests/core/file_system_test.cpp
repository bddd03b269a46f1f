#include "core/file_system.hpp"

#include <gtest/gtest.h>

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

TEST(FileSystem, AFailedWriteKeepsTheOldFile) {
    TempFolder folder;
    folder.write("Obcat.txt", "old bytes");
    // A folder standing where the temporary file would go makes the write fail.
    std::filesystem::create_directory(folder / ".Obcat.txt.pelgor-tmp");
    EXPECT_THROW(files::writeBytes(folder / "Obcat.txt", "new"), IoError);
    EXPECT_EQ(folder.read("Obcat.txt"), "old bytes");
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

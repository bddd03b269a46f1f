// The outputs of import-gsi and network as the file rules want them: never
// over the command's inputs or the folder's other files, links treated as
// the rules say, and nothing half-written when one output cannot be.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "gsi/gsi_test_file.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;
using testing::TempFolder;
namespace fs = std::filesystem;

std::string gsiText() {
    testing::GsiStyle style;
    style.sets = 2;
    return testing::gsiFile(testing::testExampleTraverse(), style);
}

struct ImportFolder {
    ImportFolder() { folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt")); }
    testing::CliRun import(const fs::path& gsi) const {
        return runPelgorCli({"import-gsi", folder.path().string(), gsi.string(), "--yes"});
    }
    TempFolder folder;
};

// Whatever stands in the way, the import writes nothing at all: the
// protocol and the backup come only with the sheet.
TEST(ImportOutputs, NothingIsWrittenWhenTheSheetCannotBe) {
    struct Case {
        const char* name;
        void (*prepare)(const TempFolder&);
        int status;
        const char* said;
    } cases[] = {
        {"the sheet links to the catalogue",
         [](const TempFolder& f) { fs::create_symlink("Obcat.txt", f / "Thdat.txt"); }, CliStopped,
         "Obcat.txt"},
        {"the sheet is a folder",
         [](const TempFolder& f) { fs::create_directory(f / "Thdat.txt"); }, CliFailed, "каталог"},
        {"the sheet is a pipe",
         [](const TempFolder& f) { ::mkfifo((f / "Thdat.txt").c_str(), 0600); }, CliFailed,
         "именованный канал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFolder f;
        f.folder.write("HOD1.GSI", gsiText());
        c.prepare(f.folder);
        const std::string catalogue = f.folder.read("Obcat.txt");
        const auto run = f.import(f.folder / "HOD1.GSI");
        EXPECT_EQ(run.status, c.status) << run.messages;
        EXPECT_NE(run.messages.find(c.said), std::string::npos) << run.messages;
        EXPECT_EQ(f.folder.read("Obcat.txt"), catalogue);
        EXPECT_FALSE(f.folder.has("Pelgor_gsi.txt"));
        EXPECT_FALSE(f.folder.has("Thdat.bak"));
        EXPECT_EQ(f.folder.read("HOD1.GSI"), gsiText());
    }
}

// The raw measurements are never overwritten, under any name the folder
// gives them: kept as the backup's name, or linked from it.
TEST(ImportOutputs, TheRawFileIsNeverAnOutput) {
    for (const bool hardLink : {false, true}) {
        SCOPED_TRACE(hardLink ? "a hard link" : "the file itself");
        ImportFolder f;
        f.folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
        fs::path gsi = f.folder / "Thdat.bak";
        f.folder.write("Thdat.bak", gsiText());
        if (hardLink) {
            fs::create_hard_link(gsi, f.folder / "raw.gsi");
            gsi = f.folder / "raw.gsi";
        }
        const auto run = f.import(gsi);
        EXPECT_EQ(run.status, CliStopped) << run.messages;
        EXPECT_NE(run.messages.find("Thdat.bak"), std::string::npos) << run.messages;
        EXPECT_EQ(f.folder.read("Thdat.bak"), gsiText());
        EXPECT_EQ(f.folder.read("Thdat.txt"), testing::readTestData("example/Thdat.normal.txt"));
    }
}

// What is given as the GSI file is named for what it is.
TEST(ImportOutputs, NamesWhatTheGsiFileIs) {
    ImportFolder f;
    fs::create_directory(f.folder / "card");
    ::mkfifo((f.folder / "pipe.gsi").c_str(), 0600);
    for (const auto& [name, said] :
         {std::pair{"card", "это каталог"}, std::pair{"pipe.gsi", "это именованный канал"}}) {
        const auto run = f.import(f.folder / name);
        EXPECT_EQ(run.status, CliStopped) << name;
        EXPECT_NE(run.messages.find(said), std::string::npos) << run.messages;
    }
}

// network --json through a link writes where the link points and keeps the
// link, as adjust does for a file named on the command line.
TEST(NetworkOutputs, AJsonLinkIsFollowed) {
    TempFolder folder;
    TempFolder elsewhere;
    const std::vector<std::string> sheets = {"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"};
    folder.write("Obcat.txt", testing::readTestData("network/system-1/Obcat.txt"));
    for (const std::string& sheet : sheets) {
        folder.write(sheet, testing::readTestData("network/system-1/" + sheet));
    }
    elsewhere.write("result.json", "old");
    fs::create_symlink(elsewhere / "result.json", folder / "out.json");
    std::vector<std::string> words = {"network", folder.path().string()};
    words.insert(words.end(), sheets.begin(), sheets.end());
    words.insert(words.end(), {"--json", (folder / "out.json").string()});
    const auto run = runPelgorCli(words);
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    EXPECT_TRUE(fs::is_symlink(folder / "out.json"));
    EXPECT_EQ(elsewhere.read("result.json").substr(0, 1), "{");
}

}  // namespace
}  // namespace pelgor

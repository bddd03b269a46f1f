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

// Links between the outputs' names and the raw file, and the raw file kept
// under an output's name: the raw measurements stay whole, whatever the
// import then does.
TEST(ImportOutputs, TheRawFileSurvivesLinksFromTheOutputsNames) {
    struct Case {
        const char* name;
        const char* gsi;   // the raw file's name in the folder
        const char* link;  // an output's name made a link to it, if any
        int status;
    } cases[] = {
        {"the raw file under the protocol's name", "Pelgor_gsi.txt", nullptr, CliStopped},
        {"the protocol links to the raw file", "HOD1.GSI", "Pelgor_gsi.txt", CliCompleted},
        {"the backup links to the raw file", "HOD1.GSI", "Thdat.bak", CliCompleted},
        {"the sheet links to the raw file", "HOD1.GSI", "Thdat.txt", CliStopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportFolder f;
        if (std::string_view(c.link ? c.link : "") != "Thdat.txt") {
            f.folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
        }
        f.folder.write(c.gsi, gsiText());
        if (c.link) {
            fs::create_symlink(c.gsi, f.folder / c.link);
        }
        const auto run = f.import(f.folder / c.gsi);
        EXPECT_EQ(run.status, c.status) << run.messages;
        EXPECT_EQ(f.folder.read(c.gsi), gsiText());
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

const std::vector<std::string> SystemSheets = {"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"};
const std::vector<std::string> SystemOutputs = {"Pelgor_net.txt", "Thlst_net.txt", "Pelgor_net.csv",
                                                "Pelgor_net.dxf"};

void writeSystem(const TempFolder& folder) {
    folder.write("Obcat.txt", testing::readTestData("network/system-1/Obcat.txt"));
    for (const std::string& sheet : SystemSheets) {
        folder.write(sheet, testing::readTestData("network/system-1/" + sheet));
    }
}

testing::CliRun runNetwork(const TempFolder& folder, const std::vector<std::string>& options) {
    std::vector<std::string> words = {"network", folder.path().string()};
    words.insert(words.end(), SystemSheets.begin(), SystemSheets.end());
    words.insert(words.end(), {"--csv", "--dxf"});
    words.insert(words.end(), options.begin(), options.end());
    return runPelgorCli(words);
}

// What stands at the program's own names or is named for the JSON: a link
// at a program's name is replaced (the file it points to kept), a folder or
// a pipe nobody reads is refused, an output over an input or a folder's file
// is a usage error; a refusal leaves every earlier output as it was.
TEST(NetworkOutputs, NothingIsLostOrHalfWritten) {
    struct Case {
        const char* name;
        void (*prepare)(const TempFolder&);
        std::vector<std::string> json;  // the --json file, in the folder
        int status;
        const char* said;
    } cases[] = {
        {"the listing links to a sheet",
         [](const TempFolder& f) {
             fs::remove(f / "Thlst_net.txt");
             fs::create_symlink("Thdat_01.txt", f / "Thlst_net.txt");
         },
         {},
         CliCompleted,
         ""},
        {"the CSV is a folder",
         [](const TempFolder& f) {
             fs::remove(f / "Pelgor_net.csv");
             fs::create_directory(f / "Pelgor_net.csv");
         },
         {},
         CliFailed,
         "каталог"},
        {"the DXF is a pipe nobody reads",
         [](const TempFolder& f) {
             fs::remove(f / "Pelgor_net.dxf");
             ::mkfifo((f / "Pelgor_net.dxf").c_str(), 0600);
         },
         {},
         CliFailed,
         "канал"},
        {"the JSON over a sheet",
         [](const TempFolder&) {},
         {"Thdat_02.txt"},
         CliUsage,
         "Thdat_02.txt"},
        {"the JSON through a link to a sheet",
         [](const TempFolder& f) { fs::create_symlink("Thdat_03.txt", f / "link.json"); },
         {"link.json"},
         CliUsage,
         "Thdat_03.txt"},
        {"the JSON as a hard link of a sheet",
         [](const TempFolder& f) { fs::create_hard_link(f / "Thdat_01.txt", f / "hard.json"); },
         {"hard.json"},
         CliUsage,
         "Thdat_01.txt"},
        {"the JSON over the catalogue",
         [](const TempFolder&) {},
         {"Obcat.txt"},
         CliUsage,
         "Obcat.txt"},
        {"the JSON over the coordinates",
         [](const TempFolder&) {},
         {"Pelgor_net.txt"},
         CliUsage,
         "Pelgor_net.txt"},
        {"the JSON is a folder",
         [](const TempFolder& f) { fs::create_directory(f / "out.json"); },
         {"out.json"},
         CliFailed,
         "каталог"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        writeSystem(folder);
        for (const std::string& output : SystemOutputs) {
            folder.write(output, "old " + output);
        }
        c.prepare(folder);
        std::vector<std::string> options;
        for (const std::string& json : c.json) {
            options = {"--json", (folder / json).string()};
        }
        const auto run = runNetwork(folder, options);
        EXPECT_EQ(run.status, c.status) << run.messages;
        EXPECT_NE(run.messages.find(c.said), std::string::npos) << run.messages;
        EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("network/system-1/Obcat.txt"));
        for (const std::string& sheet : SystemSheets) {
            EXPECT_EQ(folder.read(sheet), testing::readTestData("network/system-1/" + sheet));
        }
        for (const std::string& output : SystemOutputs) {
            if (!fs::is_regular_file(fs::symlink_status(folder / output))) {
                continue;  // the node the case put there, left as it was
            }
            const bool old = folder.read(output) == "old " + output;
            EXPECT_EQ(old, c.status != CliCompleted) << output;
        }
    }
}

// network --json through a link writes where the link points and keeps the
// link, as adjust does for a file named on the command line.
TEST(NetworkOutputs, AJsonLinkIsFollowed) {
    TempFolder folder;
    TempFolder elsewhere;
    writeSystem(folder);
    elsewhere.write("result.json", "old");
    fs::create_symlink(elsewhere / "result.json", folder / "out.json");
    const auto run = runNetwork(folder, {"--json", (folder / "out.json").string()});
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    EXPECT_TRUE(fs::is_symlink(folder / "out.json"));
    EXPECT_EQ(elsewhere.read("result.json").substr(0, 1), "{");
}

}  // namespace
}  // namespace pelgor

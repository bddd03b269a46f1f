#include "cli/cli_tools.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

using ToolRun = testing::CliRun;
constexpr auto runTool = testing::runPelgorCli;

class CliTools : public ::testing::Test {
  protected:
    void SetUp() override { testing::writeNormalExample(folder); }

    // The example's sheet with one of its lines changed.
    void changeSheetLine(const std::string& from, const std::string& to) {
        std::string sheet = folder.read("Thdat.txt");
        const auto at = sheet.find(from);
        ASSERT_NE(at, std::string::npos);
        folder.write("Thdat.txt", sheet.replace(at, from.size(), to));
    }

    std::string dir() const { return folder.path().string(); }

    testing::TempFolder folder;
};

TEST_F(CliTools, DiagnoseNamesTheWrongAngleAndTheWrongLine) {
    const ToolRun clean = runTool({"diagnose", dir()});
    EXPECT_EQ(clean.status, CliCompleted);
    EXPECT_NE(clean.out.find("Невязки в допуске"), std::string::npos) << clean.out;
    // The listing's figures: f = -0 0 -24.2, f(abs) = 0.030 (cut, not rounded).
    EXPECT_NE(clean.out.find("Угловая невязка -0°00'24.2\""), std::string::npos) << clean.out;
    EXPECT_NE(clean.out.find("Линейная невязка 0.030 м"), std::string::npos) << clean.out;

    changeSheetLine("      T3 195 12  0.0", "      T3 196 12  0.0");
    const ToolRun angle = runTool({"diagnose", dir()});
    EXPECT_EQ(angle.status, CliCompleted);
    EXPECT_NE(angle.out.find("Угловая невязка +0°59'35.8\", допустимая 60.0\": не в допуске"),
              std::string::npos)
        << angle.out;
    EXPECT_NE(angle.out.find("на пункте T3: измеренный угол больше"), std::string::npos)
        << angle.out;

    changeSheetLine("      T3 196 12  0.0", "      T3 195 12  0.0");
    changeSheetLine("                     71.414", "                     71.914");
    const ToolRun line = runTool({"diagnose", dir(), "--abs", "0.2"});
    EXPECT_NE(line.out.find("допустимая 0.200 м: не в допуске"), std::string::npos) << line.out;
    EXPECT_NE(line.out.find("в линии T2 - T3: измеренная длина больше верной примерно на 0.5"),
              std::string::npos)
        << line.out;
    // With a tolerance above the blunder nothing is looked for.
    const ToolRun tolerant = runTool({"diagnose", dir(), "--abs", "1"});
    EXPECT_NE(tolerant.out.find("Невязки в допуске"), std::string::npos) << tolerant.out;
}

TEST_F(CliTools, ExportWritesTheFilesAskedFor) {
    EXPECT_EQ(runTool({"export", dir(), "--csv"}).status, CliCompleted);
    EXPECT_TRUE(folder.has("Pelgor.csv"));
    EXPECT_FALSE(folder.has("Pelgor.dxf"));
    EXPECT_EQ(folder.read("Pelgor.csv").find("pp2222"), std::string::npos);

    EXPECT_EQ(runTool({"export", "--control", dir()}).status, CliCompleted);
    EXPECT_TRUE(folder.has("Pelgor.dxf"));
    EXPECT_NE(folder.read("Pelgor.csv").find("pp2222;593951.780"), std::string::npos);
}

TEST_F(CliTools, ProblemsGiveTheUsualStatuses) {
    const struct {
        std::vector<std::string> words;
        int status;
        std::string message;
    } cases[] = {
        {{"export", "/no/such/folder"}, CliFailed, "не найден"},
        {{"export"}, CliUsage, "не указан каталог"},
        {{"export", "DIR", "--svg"}, CliUsage, "неизвестный параметр --svg"},
        {{"diagnose", "DIR", "--abs", "x"}, CliUsage, "у параметра --abs нет числа"},
        {{"diagnose", "DIR", "--abs"}, CliUsage, "у параметра --abs нет числа"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words = c.words;
        for (auto& word : words) {
            word = word == "DIR" ? dir() : word;
        }
        const ToolRun run = runTool(words);
        EXPECT_EQ(run.status, c.status) << words[0];
        EXPECT_NE(run.messages.find(c.message), std::string::npos) << run.messages;
    }
    std::filesystem::remove(folder / "Thdat.txt");
    const ToolRun missing = runTool({"diagnose", dir()});
    EXPECT_EQ(missing.status, CliStopped);
    EXPECT_NE(missing.messages.find("нет файла Thdat.txt"), std::string::npos) << missing.messages;
}

TEST(CliToolsTable, HelpListsTheToolsBesideTheButtonCommands) {
    const ToolRun help = runTool({"export", "--help"});
    EXPECT_EQ(help.status, CliCompleted);
    for (const char* name : {"  export ", "  diagnose ", "  sketch ", "  compute "}) {
        EXPECT_NE(help.out.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace pelgor

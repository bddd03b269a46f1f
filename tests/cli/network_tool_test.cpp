#include "cli/network_tool.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "network_command/network_listing.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;

// The system's listing carries seconds that round up to 60 into the minutes.
TEST(NetworkListingAngles, CarrySixtySecondsIntoTheMinutes) {
    EXPECT_EQ(degreesText(306 + 53.0 / 60 + 59.97 / 3600), " 306 54  0.0");
    EXPECT_EQ(degreesText(359 + 59.0 / 60 + 59.99 / 3600), " 360  0  0.0");
    EXPECT_EQ(degreesText(56 + 25.0 / 60 + 48.14 / 3600), "  56 25 48.1");
}

class NetworkCommand : public ::testing::Test {
  protected:
    // The reference system's catalogue and sheets in the folder; the sheets' names.
    std::vector<std::string> copySystem(const std::string& name) {
        const std::string root = "network/" + name + "/";
        const auto expected = nlohmann::json::parse(testing::readTestData(root + "expected.json"));
        folder.write("Obcat.txt", testing::readTestData(root + "Obcat.txt"));
        std::vector<std::string> sheets;
        for (const auto& sheet : expected["sheets"]) {
            sheets.push_back(sheet.get<std::string>());
            folder.write(sheets.back(), testing::readTestData(root + sheets.back()));
        }
        return sheets;
    }

    std::vector<std::string> command(const std::vector<std::string>& sheets,
                                     std::vector<std::string> options) const {
        std::vector<std::string> arguments{"network", folder.path().string()};
        arguments.insert(arguments.end(), sheets.begin(), sheets.end());
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    testing::TempFolder folder;
};

const std::vector<std::string> ReferenceWeights = {"--sigma-angle", "3", "--sigma-distance", "3",
                                                   "--sigma-ppm",   "0"};

// The JSON holds the rigorous adjustment as the reference has it and the
// classic coordinates; Pelgor_net.txt follows --classic; every file asked
// for is written and named on the standard output; the sheets stay as they
// were.
TEST_F(NetworkCommand, WritesEveryFileOfAReferenceSystem) {
    const auto sheets = copySystem("system-1");
    const std::string sheetBefore = folder.read(sheets[1]);
    auto options = ReferenceWeights;
    for (const char* option : {"--classic", "--csv", "--dxf", "--json"}) {
        options.push_back(option);
    }
    options.push_back((folder / "out.json").string());
    const auto run = runPelgorCli(command(sheets, options));
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    for (const char* file :
         {"Pelgor_net.txt", "Thlst_net.txt", "Pelgor_net.csv", "Pelgor_net.dxf"}) {
        EXPECT_TRUE(folder.has(file)) << file;
        EXPECT_NE(run.out.find(file), std::string::npos) << file;
    }
    EXPECT_EQ(folder.read(sheets[1]), sheetBefore);

    const auto expected =
        nlohmann::json::parse(testing::readTestData("network/system-1/expected.json"));
    const auto json = nlohmann::json::parse(folder.read("out.json"));
    EXPECT_EQ(json["dof"], expected["dof"]);
    EXPECT_NEAR(json["m0"].get<double>(), expected["m0"].get<double>(), 1e-5);
    EXPECT_EQ(json["m0_test"], expected["m0_test"]);
    EXPECT_EQ(json["nodes"], nlohmann::json::array({"N1"}));
    ASSERT_EQ(json["points"].size(), expected["points"].size());
    ASSERT_EQ(json["classic"].size(), expected["classic"].size());
    EXPECT_EQ(json["angles"][0]["sheet"], sheets[0]);
    ASSERT_TRUE(json["legs"][0].contains("from"));

    // Pelgor_net.txt: the count, then the classic coordinates, N1 first.
    const std::string points = folder.read("Pelgor_net.txt");
    EXPECT_EQ(points.substr(0, 12), "        26\r\n");
    const auto& n1 = json["classic"][0];
    ASSERT_EQ(n1["name"], "N1");
    char line[64];
    std::snprintf(line, sizeof line, "%8s%14.3f%14.3f%10.3f\r\n", "N1", n1["x"].get<double>(),
                  n1["y"].get<double>(), 0.0);
    EXPECT_EQ(points.substr(12, std::string(line).size()), line);

    const std::string listing = folder.read("Thlst_net.txt");
    EXPECT_NE(listing.find("I. Классический метод узловых точек"), std::string::npos);
    EXPECT_NE(listing.find("СКО единицы веса m0 = 1.030"), std::string::npos);
    EXPECT_NE(folder.read("Pelgor_net.csv").find(";узловой;"), std::string::npos);
    EXPECT_NE(folder.read("Pelgor_net.dxf").find("PELGOR_NODES"), std::string::npos);
}

// A system the classic method cannot take: the listing says why, and with
// --classic the user is told that Pelgor_net.txt has the rigorous coordinates.
TEST_F(NetworkCommand, SaysWhenTheClassicMethodDoesNotApply) {
    const auto sheets = copySystem("system-3");
    auto options = ReferenceWeights;
    options.push_back("--classic");
    const auto run = runPelgorCli(command(sheets, options));
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    EXPECT_NE(run.messages.find("Классический метод узловых точек не применяется"),
              std::string::npos)
        << run.messages;
    EXPECT_NE(folder.read("Thlst_net.txt").find("Метод не применяется: "), std::string::npos);
}

// A refusal writes nothing and stops with status 1, naming the sheet; a
// command without sheets is bad usage.
TEST_F(NetworkCommand, RefusesBeforeWritingAnything) {
    auto sheets = copySystem("system-1");
    sheets.pop_back();  // N1 then ends one sheet only
    const auto run = runPelgorCli(command(sheets, {}));
    EXPECT_EQ(run.status, CliStopped);
    EXPECT_NE(run.messages.find("Лист Thdat_01.txt, строка"), std::string::npos) << run.messages;
    EXPECT_FALSE(folder.has("Pelgor_net.txt"));
    EXPECT_FALSE(folder.has("Thlst_net.txt"));

    const auto missing = runPelgorCli(command({"Thdat_01.txt", "Thdat_09.txt"}, {}));
    EXPECT_EQ(missing.status, CliStopped);
    EXPECT_NE(missing.messages.find("Лист Thdat_09.txt не найден"), std::string::npos);

    EXPECT_EQ(runPelgorCli({"network", folder.path().string()}).status, CliUsage);

    // The JSON may not land on a sheet of the system nor on a file it writes.
    const std::string sheet = folder.read(sheets[0]);
    for (const std::string& target : {sheets[0], std::string("Thlst_net.txt")}) {
        const auto clash = runPelgorCli(command(sheets, {"--json", (folder / target).string()}));
        EXPECT_EQ(clash.status, CliUsage) << target;
    }
    EXPECT_EQ(folder.read(sheets[0]), sheet);
}

}  // namespace
}  // namespace pelgor

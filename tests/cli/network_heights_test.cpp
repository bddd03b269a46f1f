#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;

// A height sheet giving every leg of a sheet the same difference.
std::string evenDifferences(const std::string& start, const std::string& stationPrefix,
                            int stations, const std::string& end, const std::string& h) {
    std::vector<std::string> names{start};
    for (int i = 1; i <= stations; ++i) {
        names.push_back(stationPrefix + std::to_string(i));
    }
    names.push_back(end);
    std::string text;
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        text += names[i] + " " + names[i + 1] + " прев " + h + "\r\n";
    }
    return text;
}

// The reference system with one nodal point: K1 (170.980) → N1 over
// 2560.150 m with Σh 7.000, K2 (139.797) → N1 over 3998.263 m with Σh
// 38.500, and K2 → K1 over 5215.701 m with Σh 31.180 (f_h −0.003).
class NetworkHeights : public ::testing::Test {
  protected:
    NetworkHeights() {
        for (const char* file : {"Obcat.txt", "Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"}) {
            folder.write(file, testing::readTestData(std::string("network/system-1/") + file));
        }
        folder.write("Thdat_01_h.txt", evenDifferences("K1", "S1_", 6, "N1", "1.000"));
        folder.write("Thdat_02_h.txt", evenDifferences("K2", "S2_", 9, "K1", "3.118"));
        folder.write("Thdat_03_h.txt", evenDifferences("K2", "S3_", 10, "N1", "3.500"));
    }

    testing::CliRun network(std::vector<std::string> options) {
        std::vector<std::string> arguments{"network", folder.path().string(), "Thdat_01.txt",
                                           "Thdat_02.txt", "Thdat_03.txt"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runPelgorCli(arguments);
    }

    // The height column of Pelgor_net.txt's line for `name`.
    std::string heightInResult(const std::string& name) {
        for (const std::string& line : splitLines(folder.read("Pelgor_net.txt"))) {
            if (trimmed(line.substr(0, 8)) == name) {
                return std::string(trimmed(line.substr(36)));
            }
        }
        return "";
    }

    testing::TempFolder folder;
};

// N1 is the mean of the heights both sheets carry to it, weighted by 1/L;
// two redundancies, m0 from the three traverses' misclosures at the
// adjusted ends.
TEST_F(NetworkHeights, NodalHeightIsTheWeightedMeanRigorousAndClassic) {
    const auto run = network({"--csv", "--json", (folder / "out.json").string()});
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    const double l1 = 2560.150;
    const double l3 = 3998.263;
    const double l2 = 5215.701;
    const double n1 = ((170.980 + 7.0) / l1 + (139.797 + 38.5) / l3) / (1 / l1 + 1 / l3);
    const double unit = 0.02 * 0.02 / 100;
    const double w1 = 7.0 - (n1 - 170.980);
    const double w3 = 38.5 - (n1 - 139.797);
    const double w2 = 31.180 - (170.980 - 139.797);
    const double m0 = std::sqrt((w1 * w1 / l1 + w3 * w3 / l3 + w2 * w2 / l2) / unit / 2);

    const auto heights = nlohmann::json::parse(folder.read("out.json"))["heights"];
    EXPECT_EQ(heights["dof"], 2);
    EXPECT_NEAR(heights["m0"].get<double>(), m0, 1e-9);
    EXPECT_EQ(heights["points"][0]["name"], "N1");
    EXPECT_NEAR(heights["points"][0]["h"].get<double>(), n1, 1e-9);
    EXPECT_NEAR(heights["points"][0]["mh"].get<double>(), std::sqrt(unit / (1 / l1 + 1 / l3)),
                1e-12);
    EXPECT_EQ(heights["points"].size(), 26U);

    EXPECT_EQ(heightInResult("N1"), formatFixed(n1, 3));
    const std::string listing = folder.read("Thlst_net.txt");
    EXPECT_NE(listing.find("Узловая точка N1: H =     " + formatFixed(n1, 3) + "\r\n"),
              std::string::npos);
    EXPECT_NE(listing.find("Thdat_02.txt      5215.701    10     -0.003        0.660\r\n"),
              std::string::npos);
    const std::string csv = folder.read("Pelgor_net.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "Пункт;X;Y;H;Тип;mX;mY;a;b;Направление a;mH");
    EXPECT_NE(csv.find(";" + formatFixed(n1, 3) + ";узловой;"), std::string::npos);

    // The classic heights: N1 to the millimetre, each sheet's f_h spread by
    // its legs (0.124 m over seven legs of about 366 m on the first sheet).
    ASSERT_EQ(network({"--classic"}).status, CliCompleted);
    EXPECT_EQ(heightInResult("N1"), formatFixed(n1, 3));
    EXPECT_EQ(heightInResult("S1_1"), "171.997");
}

TEST_F(NetworkHeights, OneSheetWithoutAHeightSheetLeavesTheHeightsOutAndSaysSo) {
    std::filesystem::remove(folder / "Thdat_02_h.txt");
    const auto run = network({"--csv"});
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    EXPECT_NE(run.messages.find("у листа Thdat_02.txt нет ведомости высот Thdat_02_h.txt"),
              std::string::npos)
        << run.messages;
    EXPECT_EQ(heightInResult("N1"), "0.000");
    EXPECT_EQ(folder.read("Thlst_net.txt").find("высот"), std::string::npos);
    const std::string csv = folder.read("Pelgor_net.csv");
    EXPECT_EQ(csv.substr(0, csv.find('\r')), "Пункт;X;Y;H;Тип;mX;mY;a;b;Направление a");
}

TEST_F(NetworkHeights, AHeightSheetThatDoesNotFitItsSheetRefusesTheSystem) {
    folder.write("Thdat_03_h.txt", "K2 S9_1 прев 1\r\n");
    const auto run = network({});
    EXPECT_EQ(run.status, CliStopped);
    EXPECT_NE(run.messages.find("Thdat_03_h.txt"), std::string::npos) << run.messages;
    EXPECT_FALSE(std::filesystem::exists(folder / "Pelgor_net.txt"));
}

}  // namespace
}  // namespace pelgor

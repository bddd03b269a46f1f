/*
 * Checks that the adjust command also adjusts heights when the folder holds a height sheet,
 * Thdat_h.txt. The fixture lays out the example's catalogue and traverse sheet, a test adds the
 * height sheet if it needs one, and adjust runs the program with its JSON going to out.json. The
 * results are then read back from that JSON and from the listing Pelgor_mnk.txt.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <string>

#include "cli/cli_dispatcher.hpp"
#include "support/cli_run.hpp"
#include "support/example_height_sheet.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;

const std::string& HeightSheet = testing::ExampleHeightSheet;

// The classic heights of the same traverse (mm, corrections by the legs).
const double ClassicHeights[] = {228.259, 229.261, 230.263, 231.266, 232.267, 233.268, 234.270};

class AdjustHeights : public ::testing::Test {
  protected:
    AdjustHeights() {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    }

    // Extra options go after the fixed arguments. The JSON path lies in the same temporary folder,
    // so a test can read the file back or check that it is missing.
    testing::CliRun adjust(std::vector<std::string> options = {}) {
        std::vector<std::string> arguments{"adjust", folder.path().string(), "--json",
                                           (folder / "out.json").string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return runPelgorCli(arguments);
    }

    testing::TempFolder folder;
};

// One redundancy: m0 = |f_h| / σ(S) = 0.016 / (0.020 · √6.54267); the
// corrections take f_h off in proportion to the legs, so they add up to
// 0.016, and the heights stay within half a millimetre of the classic ones.
TEST_F(AdjustHeights, AdjustsTheHeightsBesideThePlane) {
    folder.write("Thdat_h.txt", HeightSheet);
    const auto run = adjust();
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    const auto heights = nlohmann::json::parse(folder.read("out.json"))["heights"];
    // The root of 6.54267 is 2.55786, so m0 = 0.016 / 0.0511573 = 0.31276. The listing rounds it
    // to the 0.313 looked for below.
    const double m0 = 0.016 / (0.020 * std::sqrt(6.54267));
    EXPECT_EQ(heights["dof"], 1);
    EXPECT_NEAR(heights["m0"].get<double>(), m0, 1e-5);
    EXPECT_EQ(heights["m0_test"], "pass");
    ASSERT_EQ(heights["points"].size(), 7U);
    for (std::size_t i = 0; i < 7; ++i) {
        const auto& point = heights["points"][i];
        EXPECT_EQ(point["name"], "T" + std::to_string(i + 1));
        EXPECT_NEAR(point["h"].get<double>(), ClassicHeights[i], 0.001);
        // dh is the adjusted height minus the classic one, so taking it off must give the classic
        // height back almost exactly.
        EXPECT_NEAR(point["h"].get<double>() - point["dh"].get<double>(), ClassicHeights[i], 1e-9);
        EXPECT_GT(point["mh"].get<double>(), 0.0);
    }
    double corrections = 0;
    for (const auto& leg : heights["legs"]) {
        corrections += leg["v"].get<double>();
    }
    EXPECT_NEAR(corrections, 0.016, 1e-9);
    EXPECT_EQ(heights["legs"][0]["h"].get<double>(), 3.133);

    const std::string listing = folder.read("Pelgor_mnk.txt");
    EXPECT_NE(listing.find("\r\nУравнивание высот по методу наименьших квадратов\r\n"),
              std::string::npos);
    EXPECT_NE(listing.find("СКО единицы веса m0 = 0.313\r\n"), std::string::npos);
    EXPECT_NE(listing.find("      T1     228.259  0.0201   0.0001\r\n"), std::string::npos);
    // The height sheet is left in its normal layout, as the computation leaves it.
    EXPECT_TRUE(std::filesystem::exists(folder / "Thdat_h.bak"));
    EXPECT_NE(folder.read("Thdat_h.txt").find("      T7   pp5555 прев      0.950"),
              std::string::npos);
}

TEST_F(AdjustHeights, TakesTheHeightWeightFromItsOption) {
    folder.write("Thdat_h.txt", HeightSheet);
    // Half the σ doubles m0, from 0.313 to 0.016 / (0.010 · 2.55786) = 0.6255, while the
    // misclosure stays the same.
    ASSERT_EQ(adjust({"--sigma-height", "0.010"}).status, CliCompleted);
    const auto heights = nlohmann::json::parse(folder.read("out.json"))["heights"];
    EXPECT_EQ(heights["sigma_100m"].get<double>(), 0.010);
    EXPECT_NEAR(heights["m0"].get<double>(), 0.016 / (0.010 * std::sqrt(6.54267)), 1e-5);
}

TEST_F(AdjustHeights, WithoutAHeightSheetTheFilesHoldNoHeights) {
    ASSERT_EQ(adjust().status, CliCompleted);
    EXPECT_FALSE(nlohmann::json::parse(folder.read("out.json")).contains("heights"));
    // The search is for the stem of the word, so that its various endings are found too.
    EXPECT_EQ(folder.read("Pelgor_mnk.txt").find("высот"), std::string::npos);
}

TEST_F(AdjustHeights, AHeightSheetThatDoesNotFitStopsBeforeAnythingIsWritten) {
    // The stations end at T7, so a line from T2 to T9 matches no leg of the traverse. The sheet is
    // otherwise the good one, which leaves this line as the only cause of the stop.
    folder.write("Thdat_h.txt", HeightSheet + "T2 T9 прев 1\r\n");
    const auto run = adjust();
    EXPECT_EQ(run.status, CliStopped);
    EXPECT_NE(run.messages.find("Thdat_h.txt"), std::string::npos) << run.messages;
    EXPECT_FALSE(std::filesystem::exists(folder / "Pelgor_mnk.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.json"));
}

}  // namespace
}  // namespace pelgor

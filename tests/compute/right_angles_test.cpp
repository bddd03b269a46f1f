#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "core/number_format.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "traverse/kind_texts.hpp"

namespace pelgor {
namespace {

// Every angle line of a normal sheet turned into its right angle, 360° less
// the left one, in whole tenths of a second; the marker line before it.
std::string asRightAngles(const std::string& sheet) {
    std::istringstream lines(sheet);
    std::string out = "углы правые\r\n";
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        double d = 0;
        double m = 0;
        double s = 0;
        if (words >> name >> d >> m >> s) {
            const long long tenths = 360 * 36000 - std::llround(((d * 60 + m) * 60 + s) * 10);
            out += name + " " + std::to_string(tenths / 36000) + " " +
                   std::to_string(tenths % 36000 / 600) + " " +
                   formatFixed(static_cast<double>(tenths % 600) / 10, 1, 1) + "\r\n";
        } else {
            out += line + "\n";
        }
    }
    return out;
}

// The test example's link traverse typed with right angles computes the
// same coordinates; its listing shows the angles as typed.
TEST(RightAngles, ALinkTraverseOfRightAnglesGivesTheCoordinatesOfItsLeftAngles) {
    testing::TempFolder folder;
    const std::string dir = folder.path().string();
    ASSERT_EQ(testing::runPelgorCli({"example", dir, "--yes"}).status, 0);
    ASSERT_EQ(testing::runPelgorCli({"compute", dir}).status, 0);
    const std::string left = folder.read("Pelgor.txt");
    const std::string leftSheet = folder.read("Thdat.txt");

    folder.write("Thdat.txt", asRightAngles(leftSheet));
    const auto run = testing::runPelgorCli({"compute", dir});
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(folder.read("Pelgor.txt"), left);
    const std::string listing = folder.read("Thlst.txt");
    EXPECT_NE(listing.find(std::string(RightAnglesNote)), std::string::npos);
    EXPECT_NE(listing.find("  pp1111  303 34 12"), std::string::npos) << listing;  // 56 25 48.1
    EXPECT_EQ(folder.read("Thdat.txt").substr(0, 23), "углы правые\r\n");
}

}  // namespace
}  // namespace pelgor

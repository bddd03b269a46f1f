#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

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

// The words of the line of `text` that starts with `start`.
std::vector<std::string> wordsOfLine(const std::string& text, const std::string& start) {
    const std::size_t at = text.find("\n" + start);
    std::istringstream line(text.substr(at + 1, text.find('\r', at + 1) - at - 1));
    std::vector<std::string> words;
    for (std::string word; line >> word;) {
        words.push_back(word);
    }
    return words;
}

// The adjustment's listing shows a right angle as typed, its residual with
// the other sign.
TEST(RightAngles, TheAdjustmentListingShowsTheRightAngleAndItsResidual) {
    testing::TempFolder folder;
    const std::string dir = folder.path().string();
    ASSERT_EQ(testing::runPelgorCli({"example", dir, "--yes"}).status, 0);
    ASSERT_EQ(testing::runPelgorCli({"adjust", dir}).status, 0);
    const auto left = wordsOfLine(folder.read("Pelgor_mnk.txt"), "  pp1111    56 25  48.1");
    folder.write("Thdat.txt", asRightAngles(folder.read("Thdat.txt")));
    ASSERT_EQ(testing::runPelgorCli({"adjust", dir}).status, 0);
    const auto right = wordsOfLine(folder.read("Pelgor_mnk.txt"), "  pp1111   303 34  11.9");
    ASSERT_EQ(left.size(), 7u);
    ASSERT_EQ(right.size(), 7u);
    EXPECT_DOUBLE_EQ(std::stod(right[4]), -std::stod(left[4]));  // v
    EXPECT_EQ(right[5], left[5]);                                // r
    EXPECT_DOUBLE_EQ(std::stod(right[6]), -std::stod(left[6]));  // w
}

}  // namespace
}  // namespace pelgor

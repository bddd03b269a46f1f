/*
 * Checks the computation when a height sheet, Thdat_h.txt, lies beside the plane inputs: heights
 * reach the result file, their own listing, the catalogue and the exports. The fixture prepares a
 * folder with the normalized example, and each test adds or alters a file before pressing Button3.
 * Without the height sheet the same command computes the plane part alone, which gives the
 * baseline to compare with. Two further tests cover a sheet that stops the command and a catalogue
 * without usable heights, where the command still completes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "support/cli_run.hpp"
#include "support/example_height_sheet.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

const std::string& HeightSheet = testing::ExampleHeightSheet;

// Heights of T1 to T7 in the order of the result file's lines. The first is the start point's
// 225.123 plus the adjusted difference 3.136, which gives 228.259.
const std::vector<double> StationHeights{228.259, 229.261, 230.263, 231.266,
                                         232.267, 233.268, 234.270};

// The example's result file with the stations' heights put in.
std::string resultWithHeights() {
    std::vector<std::string> lines =
        splitLines(testing::readTestData("example/Pelgor.expected.txt"));
    // The first line is no station and is taken over unchanged, hence the loop from 1 and the
    // index i - 1. The file may hold at most seven stations, the size of StationHeights.
    std::string text = lines[0] + "\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string name(trimmed(lines[i].substr(0, 8)));
        // Name, X and Y are cut by fixed columns of 8, 14 and 14 characters; stod skips the blanks
        // that pad a number on the left.
        const double x = std::stod(lines[i].substr(8, 14));
        const double y = std::stod(lines[i].substr(22, 14));
        text += pointLine(name, x, y, StationHeights[i - 1]) + "\r\n";
    }
    return text;
}

class HeightComputation : public testing::FormFixture {
  protected:
    HeightComputation() {
        chooseFolder();
        EnableSessionCommands(form);
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    }

    bool exists(const char* name) const { return std::filesystem::exists(folder.path() / name); }

    // Compares whole messages, so a text that merely contains the expected words does not count.
    bool shown(std::string_view message) const {
        for (const std::string& text : window.messages()) {
            if (text == message) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(HeightComputation, HeightsGoIntoTheResultFileAndTheirListing) {
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    // This run without heights is the baseline: the later run must reproduce this listing byte for
    // byte.
    const std::string planeListing = folder.read("Thlst.txt");
    EXPECT_FALSE(exists("Thlst_h.txt"));

    folder.write("Thdat_h.txt", HeightSheet);
    window.clearShown();
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    EXPECT_TRUE(window.messages().empty());
    EXPECT_EQ(folder.read("Pelgor.txt"), resultWithHeights());
    // The plane listing does not change with the heights.
    EXPECT_EQ(folder.read("Thlst.txt"), planeListing);
    // The typed height sheet is kept; the sheet now stands in its normal layout.
    EXPECT_EQ(folder.read("Thdat_h.bak"), HeightSheet);
    EXPECT_EQ(splitLines(folder.read("Thdat_h.txt")).front(),
              "  pp1111       T1 накл    1 30  0.0  1.450  1.600");

    const std::vector<std::string> listing = splitLines(folder.read("Thlst_h.txt"));
    // Whole lines are compared, so a figure moved by one column fails as surely as a wrong one.
    const auto has = [&](const std::string& line) {
        return std::find(listing.begin(), listing.end(), line) != listing.end();
    };
    EXPECT_TRUE(has("  pp1111" + std::string(82, ' ') + "225.123"));
    // The columns read: length, forward and back difference, their sum 3.126 - 3.139 = -0.013, its
    // tolerance, the mean 3.133, the correction 0.003 and the adjusted 3.136.
    EXPECT_TRUE(
        has("           125.122      3.126     -3.139    -0.013   0.050     3.133   0.003 "
            "    3.136"));
    // A leg measured in one direction leaves the back, sum and tolerance columns blank and takes
    // the forward difference as its mean.
    EXPECT_TRUE(
        has("            68.781      1.000                                  1.000   0.002 "
            "    1.002   только прямо"));
    EXPECT_TRUE(has("      T7" + std::string(82, ' ') + "234.270"));
    // The adjusted sum must equal the known rise between the end points: 235.222 - 225.123 =
    // 10.099, which is 10.083 + 0.016.
    EXPECT_TRUE(
        has("   Сумма   654.267                                            10.083   0.016 "
            "   10.099"));
    // The misclosure is measured less known, 10.083 - 10.099 = -0.016. The tolerance is 0.040 x
    // 654.267 / (100 x Sqrt(8)) = 0.093, with n counting the legs.
    EXPECT_TRUE(
        has("        fh =    -0.016 м   fh(доп.) = 0.040 * S / (100 * Sqrt(n)) =   0.093 м,"
            "  n = 8"));

    // "Точки ТТ в ob.cat" finds the result of the folder's files, heights
    // included, and copies the stations with their heights.
    window.clearShown();
    ASSERT_EQ(form.press(Control::Button18), ClickOutcome::Completed)
        << ::testing::PrintToString(window.messages());
    EXPECT_NE(folder.read("Obcat.txt").find("      T7 593288.636 2325148.902  234.270"),
              std::string::npos);
}

// The exports put the same heights on the stations; the DXF stands every
// point at its H.
TEST_F(HeightComputation, ExportsCarryTheHeights) {
    folder.write("Thdat_h.txt", HeightSheet);
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    const auto run = testing::runPelgorCli({"export", folder.path().string(), "--csv", "--dxf"});
    ASSERT_EQ(run.status, 0) << run.messages;
    EXPECT_NE(folder.read("Pelgor.csv").find("T7;593288.636;2325148.902;234.270;"),
              std::string::npos);
    const std::string dxf = folder.read("Pelgor.dxf");
    // Group code 30 carries Z in DXF. The searched text ends after two decimals, so both 234.27
    // and 234.270 satisfy it.
    EXPECT_NE(dxf.find("\n 30\n234.27"), std::string::npos);
    EXPECT_NE(dxf.find("\n 30\n225.12"), std::string::npos);  // the start point's H
}

TEST_F(HeightComputation, AHeightSheetThatDoesNotFitStopsBeforeAnythingIsWritten) {
    // The sheet goes from pp1111 to T1, so a line joining pp1111 and T2 names no leg.
    folder.write("Thdat_h.txt", "pp1111 T2 прев 1\r\n");
    EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Stopped);
    EXPECT_TRUE(
        shown("Проверить высоты, строка 1 файла Thdat_h.txt: линии pp1111 – T2 нет в "
              "ведомости Thdat.txt"));
    EXPECT_FALSE(exists("Thlst.txt"));
    EXPECT_FALSE(exists("Pelgor.txt"));
    EXPECT_EQ(folder.read("Thdat_h.txt"), "pp1111 T2 прев 1\r\n");
}

// The catalogue's 0.000 is no height: with neither end known the
// computation says so and the stations keep H 0.000.
TEST_F(HeightComputation, NoKnownHeightLeavesTheResultAsWithoutHeights) {
    std::string catalogue = testing::readTestData("example/Obcat.normal.txt");
    for (const std::string_view height : {"225.123", "235.222"}) {
        // The replacement is as wide as the height it covers, seven characters, which keeps the
        // catalogue's columns in place. Only the first occurrence is changed.
        catalogue.replace(catalogue.find(height), height.size(), "  0.000");
    }
    folder.write("Obcat.txt", catalogue);
    folder.write("Thdat_h.txt", HeightSheet);
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    EXPECT_TRUE(
        shown("Высоты не вычисляются: ни у начального, ни у конечного пункта хода нет "
              "высоты в каталоге (высота 0.000 в каталоге означает, что высота не "
              "известна)"));
    EXPECT_EQ(folder.read("Pelgor.txt"), testing::readTestData("example/Pelgor.expected.txt"));
}

}  // namespace
}  // namespace pelgor

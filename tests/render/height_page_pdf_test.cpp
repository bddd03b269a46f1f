/*
 * Runs the pdf command on a temporary folder and checks the text of the page that a Thdat_h.txt
 * file adds at the end of Pelgor.pdf. The fixture fills the folder with two other input files, and
 * each call to pdfPages runs the command again on whatever the folder holds at that moment. One
 * test compares the page with worked figures, the other expects the page even when the sheet gives
 * no heights.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/example_height_sheet.hpp"
#include "support/pdf_text.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::pagesOf;
using testing::pdfText;
using testing::runPelgorCli;

bool holds(const std::string& page, const std::string& pattern) {
    return std::regex_search(page, std::regex(pattern));
}

class HeightPagePdf : public ::testing::Test {
  protected:
    HeightPagePdf() {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    }

    std::vector<std::string> pdfPages() {
        const auto run = runPelgorCli({"pdf", folder.path().string()});
        // A non-fatal check, since ASSERT_EQ cannot be used in a function that returns a value.
        EXPECT_EQ(run.status, 0) << run.messages;
        return pagesOf(pdfText(folder / "Pelgor.pdf"));
    }

    testing::TempFolder folder;
};

// The page follows the others and adds up as printed: the corrections
// 3 + 2 + 2 + 3 + 1 + 1 + 2 + 2 mm = 0.016 m take Σh 10.083 to
// Hкон − Hнач 10.099.
TEST_F(HeightPagePdf, FollowsTheOtherPagesWithTheClassicHeights) {
    // Counted before Thdat_h.txt exists, so that exactly one more page can be expected afterwards.
    const std::size_t without = pdfPages().size();
    folder.write("Thdat_h.txt", testing::ExampleHeightSheet);
    const std::vector<std::string> pages = pdfPages();
    ASSERT_EQ(pages.size(), without + 1);
    const std::string& page = pages.back();
    const std::string of = std::to_string(pages.size());
    EXPECT_NE(page.find("Лист " + of + " из " + of), std::string::npos);
    EXPECT_NE(page.find("Ведомость вычисления высот"), std::string::npos) << page;
    EXPECT_TRUE(holds(page, R"(pp1111\s+225\.123)")) << page;
    // The mean of 3.126 and 3.139 is 3.1325, printed as 3.133; the correction of 3 mm makes it
    // 3.136.
    EXPECT_TRUE(holds(page, R"(125\.122\s+3\.126\s+-3\.139\s+3\.133\s+0\.003\s+3\.136)")) << page;
    EXPECT_TRUE(holds(page, R"(68\.781\s+1\.000\s+1\.000\s+0\.002\s+1\.002\s+только прямо)"));
    EXPECT_TRUE(holds(page, R"(pp5555\s+235\.222)"));
    EXPECT_TRUE(holds(page, R"(Сумма\s+654\.267\s+10\.083\s+0\.016\s+10\.099)")) << page;
    // With the eight corrections as n, 0.040 * 654.267 / (100 * Sqrt(8)) = 0.0925, printed as
    // 0.093.
    EXPECT_TRUE(holds(
        page,
        R"(fh =\s+-0\.016 м\s+fh\(доп\.\) = 0\.040 \* S / \(100 \* Sqrt\(n\)\) =\s+0\.093 м)"));
    for (const std::string& other : std::vector<std::string>(pages.begin(), pages.end() - 1)) {
        EXPECT_EQ(other.find("Ведомость вычисления высот"), std::string::npos);
    }
}

TEST_F(HeightPagePdf, AHeightSheetThatGivesNoHeightsSaysWhyOnItsPage) {
    folder.write("Thdat_h.txt", "T1 T9 прев 1\r\n");
    const std::vector<std::string> pages = pdfPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_NE(pages.back().find("Ведомость вычисления высот"), std::string::npos);
    EXPECT_NE(pages.back().find("Thdat_h.txt"), std::string::npos) << pages.back();
}

}  // namespace
}  // namespace pelgor

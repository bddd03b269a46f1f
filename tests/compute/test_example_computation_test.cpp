#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compute/listing_sections.hpp"
#include "core/text.hpp"
#include "files/point_lookup.hpp"
#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;
using testing::listingSections;
using testing::summaryAndWarnings;

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The result file of the test example: the stations as the surveyor must get them.
const std::string ExpectedResult = testing::readTestData("example/Pelgor.expected.txt");

// The example's files in their normal layouts, with the station count the
// sheet normalization gives them.
class TestExampleComputation : public FormFixture {
  protected:
    void SetUp() override {
        chooseFolder();
        EnableSessionCommands(form);
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", sheet);
        form.session.StationCount = 7;
    }

    void compute() {
        folder.write("Thdat.txt", sheet);
        EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    }

    std::vector<std::vector<std::string>> sections() const {
        return listingSections(folder.read("Thlst.txt"));
    }

    std::string sheet = testing::readTestData("example/Thdat.normal.txt");
};

TEST_F(TestExampleComputation, GivesTheResultFileAndFiguresOfTheExample) {
    compute();
    EXPECT_EQ(folder.read("Pelgor.txt"), ExpectedResult);

    const auto all = sections();
    ASSERT_EQ(all.size(), 3u);
    const std::vector<std::string> sectionTwoSummary = {
        "      mb =  0  0 -24.2               P =     654.267   -368.326    247.667",
        "mb(доп.) =  0  1  0.0" + blanks(33) + "-368.300    247.650",
        "mb(доп.) =   20(сек.) x Sqrt(i)" + blanks(25) + "-0.026      0.017",
        blanks(52) + "f(abs) =    0.030" + blanks(12) + "f(отн.) = 1 :       21809",
        blanks(47) + "f(abs доп.) =    0.100 м" + blanks(5) + "f(отн. доп.) = 1 :   3000",
    };
    EXPECT_EQ(summaryAndWarnings(all[1]), sectionTwoSummary);  // no warning follows
    EXPECT_EQ(summaryAndWarnings(all[2]), sectionTwoSummary);  // section 3 repeats stage 2
    EXPECT_EQ(summaryAndWarnings(all[0]).size(), 5u);

    EXPECT_NE(std::find(all[2].begin(), all[2].end(),
                        "  pp5555  219 53 24    2.69" + blanks(47) + "593350.650  2325201.120" +
                            " (kontrol)"),
              all[2].end());
    EXPECT_TRUE(window.messages().empty());
}

TEST_F(TestExampleComputation, EveryAngleOfSectionsTwoAndThreeGetsThePerAngleCorrection) {
    compute();
    const auto all = sections();
    ASSERT_EQ(all.size(), 3u);
    for (std::size_t s : {1u, 2u}) {
        int corrected = 0;
        for (const std::string& line : all[s]) {
            // A station or end point line: a measured angle follows the name
            // (the control point lines of the same names have blanks there).
            const std::string name(trimmed(std::string_view(line).substr(0, 8)));
            const bool traversePoint =
                name == "pp1111" || name == "pp5555" || (name.size() == 2 && name[0] == 'T');
            if (traversePoint && line.size() > 27 && line[12] != ' ') {
                EXPECT_EQ(line.substr(19, 8), "    2.69") << line;
                ++corrected;
            }
        }
        EXPECT_EQ(corrected, 9);  // start point, seven stations, end point
    }
}

TEST_F(TestExampleComputation, EndsWithTheListingShownAndTheFollowUpCommandsEnabled) {
    compute();
    EXPECT_EQ(window.paneLines(Control::Memo3), splitLines(folder.read("Thlst.txt")));
    for (Control c : {Control::Button18, Control::Button9, Control::Button6}) {
        EXPECT_TRUE(window.isEnabled(c)) << controlName(c);
    }
    EXPECT_EQ(form.session.AuthorizationMarker, "kzm");
}

TEST_F(TestExampleComputation, OutOfToleranceWarnsInEverySectionItConcernsAndGoesOn) {
    window.setText(Control::Edit24, "5");     // t = 15″ < 24.2″
    window.setText(Control::Edit26, "0.02");  // below fs of stages 1 and 2
    compute();

    const std::string angles = "Углы не в допуске !!!";
    const std::string lines = "Линии не в допуске !!!";
    EXPECT_EQ(window.messages(), (std::vector<std::string>{angles, lines, angles, lines, angles}));

    const auto all = sections();
    ASSERT_EQ(all.size(), 3u);
    const auto first = summaryAndWarnings(all[0]);
    ASSERT_EQ(first.size(), 7u);
    EXPECT_TRUE(first[1].starts_with("mb(доп.) =  0  0 15.0"));
    EXPECT_TRUE(first[2].starts_with("mb(доп.) =    5(сек.) x Sqrt(i)"));
    EXPECT_TRUE(first[4].starts_with(blanks(47) + "f(abs доп.) =    0.020 м"));
    EXPECT_EQ(first[5], blanks(10) + angles);
    EXPECT_EQ(first[6], blanks(8) + lines);

    const auto second = summaryAndWarnings(all[1]);
    ASSERT_EQ(second.size(), 8u);
    EXPECT_EQ(second[5], blanks(10) + angles);
    EXPECT_EQ(second[6], "");
    EXPECT_EQ(second[7], blanks(8) + lines +
                             "Возможно, ошибка в линии с А(дир.) примерно = 327 +-180 градусов");

    // After the adjustment the end point closes: only the angles are reported.
    const auto third = summaryAndWarnings(all[2]);
    ASSERT_EQ(third.size(), 6u);
    EXPECT_EQ(third[5], blanks(10) + angles);

    EXPECT_EQ(folder.read("Pelgor.txt"), ExpectedResult);
}

TEST_F(TestExampleComputation, TheFirstOfDuplicateNamesWinsAndCaseMatters) {
    std::string catalogue = testing::readTestData("example/Obcat.normal.txt");
    const std::string decoys =
        "  pp1111 500000.000 2300000.000    0.000\r\n"
        "  pp2222 500000.000 2300000.000    0.000\r\n"
        "  pp4444 500000.000 2300000.000    0.000\r\n"
        "  pp5555 500000.000 2300000.000    0.000\r\n";
    catalogue.insert(catalogue.find("\r\n") + 2, "  PP1111 500000.000 2300000.000    0.000\r\n");
    folder.write("Obcat.txt", catalogue + decoys);
    compute();
    EXPECT_EQ(folder.read("Pelgor.txt"), ExpectedResult);
}

TEST_F(TestExampleComputation, AMissingControlPointStopsWithItsNameAndKeepsWhatWasWritten) {
    struct Case {
        const char* name;
        std::string sheetName;     // as the sheet line starts
        std::size_t listingLines;  // 0: the listing of the earlier run stays
    };
    const Case cases[] = {
        {"start_orientation", "  pp2222\r\n", 0},
        {"start", "  pp1111  56", 0},
        // Title, header block and start control block (8 lines), then the
        // station and leg lines of the start point and seven stations.
        {"end", "  pp5555  219", 24},
        {"end_orientation", "  pp4444\r\n", 24},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.clearShown();
        window.setPaneLines(Control::Memo3, {"earlier"});
        folder.write("Thlst.txt", "earlier listing\r\n");
        folder.write("Pelgor.txt", "earlier result\r\n");
        sheet = testing::readTestData("example/Thdat.normal.txt");
        const std::size_t at = sheet.find(c.sheetName);
        ASSERT_NE(at, std::string::npos);
        sheet.replace(at + 2, 6, "pp9999");
        folder.write("Thdat.txt", sheet);

        EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Stopped);
        EXPECT_EQ(window.messages(), std::vector<std::string>{pointNotFoundMessage("pp9999")});
        EXPECT_EQ(folder.read("Pelgor.txt"), "earlier result\r\n");
        EXPECT_TRUE(window.paneLines(Control::Memo3).empty());
        EXPECT_FALSE(window.isEnabled(Control::Button18));
        const auto listing = splitLines(folder.read("Thlst.txt"));
        if (c.listingLines == 0) {
            EXPECT_EQ(listing, std::vector<std::string>{"earlier listing"});
        } else {
            ASSERT_EQ(listing.size(), c.listingLines);
            EXPECT_EQ(listing.front(), blanks(18) + "Определение угловой невязки");
            // ... ending with the leg line into the end point.
            EXPECT_EQ(listing.back().substr(0, 29), blanks(29));
            EXPECT_EQ(listing.back().size(), 73u);
        }
    }
}

// A record the catalogue's normalization refuses stops the computation at
// that step, before any walk: the refusal names the line, and neither the
// listing nor the result is written.
TEST_F(TestExampleComputation, AnUnreadableRecordStopsTheComputationBeforeTheWalk) {
    std::string catalogue = testing::readTestData("example/Obcat.normal.txt");
    catalogue.insert(catalogue.find("  pp4444"), "  bad001 59x420.500 2325596.930  255.000\r\n");
    folder.write("Obcat.txt", catalogue);
    EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Stopped);
    EXPECT_TRUE(window.errors().empty());
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_TRUE(window.messages()[0].starts_with("Проверить структуру, строка 7:"))
        << window.messages()[0];
    EXPECT_FALSE(folder.has("Thlst.txt"));
    EXPECT_FALSE(folder.has("Pelgor.txt"));
}

// The tolerances are read before any file is touched: a field that is not a
// number leaves the listing of the last run, the result file, the input
// files and the panes as they were.
TEST_F(TestExampleComputation, ATextThatIsNoNumberStopsTheCommandBeforeAnyFileChanges) {
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.txt"));  // as typed
    const std::string listing = folder.read("Thlst.txt");
    const std::string result = folder.read("Pelgor.txt");
    const std::string catalogue = folder.read("Obcat.txt");
    const auto pane = window.paneLines(Control::Memo3);
    const auto computation = form.session.LastComputation;
    for (const Control field : {Control::Edit24, Control::Edit26, Control::Edit25}) {
        SCOPED_TRACE(controlName(field));
        const std::string kept = window.text(field);
        window.setText(field, "2O");
        window.clearShown();
        EXPECT_EQ(form.press(Control::Button3), ClickOutcome::Failed);
        ASSERT_EQ(window.errors().size(), 1u);
        EXPECT_NE(window.errors()[0].find("\"2O\""), std::string::npos) << window.errors()[0];
        // The field is named by its caption, not by its control's name.
        EXPECT_EQ(window.errors()[0].find("Edit"), std::string::npos) << window.errors()[0];
        EXPECT_TRUE(window.messages().empty());
        EXPECT_EQ(folder.read("Thlst.txt"), listing);
        EXPECT_EQ(folder.read("Pelgor.txt"), result);
        EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
        EXPECT_EQ(window.paneLines(Control::Memo3), pane);
        EXPECT_EQ(form.session.LastComputation, computation);
        window.setText(field, kept);
    }
}

}  // namespace
}  // namespace pelgor

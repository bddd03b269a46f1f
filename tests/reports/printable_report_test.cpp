/*
 * Presses Button6 in a test window and checks how the listing in Thlst.txt becomes the printable
 * report of the same name. PrintableReport starts from a freshly computed example; ReportGate
 * starts from a chosen folder without a computation, to reach the checks that stop the press. The
 * expected text is built by expectedReport from the header fields and the copied lines. A finished
 * report replaces the listing, so those lines have to come from text held before the press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "reports/report_fixture.hpp"

namespace pelgor {
namespace {

using testing::adjustmentSectionBody;
using testing::blanks;
using testing::ComputedExample;
using testing::expectedReport;
using testing::FormFixture;
using testing::ReportFields;

// The two leading blanks are part of the line to be matched; the cases at the end drop or add one.
const std::string Title =
    "  уравнивание приращений координат, вычисление координат точек теодолитного хода";

class PrintableReport : public ComputedExample {};

TEST_F(PrintableReport, TheTestExampleWithTheInitialFields) {
    form.press(Control::Button9);
    ASSERT_EQ(form.press(Control::Button6), ClickOutcome::Completed);

    // SetUp read the listing earlier; by now Thlst.txt holds the report.
    const auto body = adjustmentSectionBody(listing);
    const std::string report = folder.read("Thlst.txt");
    EXPECT_EQ(report, expectedReport(ReportFields{}, body));
    const auto lines = splitLines(report);
    ASSERT_GT(lines.size(), 11u);
    EXPECT_EQ(lines[0], blanks(38) + "ВЕДОМОСТЬ");
    // The ten header lines take indexes 0 to 9, so index 10 is the first line copied from the
    // listing.
    EXPECT_EQ(lines[10], std::string(107, '-'));
    EXPECT_EQ(lines.back(), blanks(24) + "Проверил" + blanks(27) + "Н.Н. Образцов");

    EXPECT_EQ(window.paneLines(Control::Memo3), lines);
    EXPECT_EQ(window.listingLayout(), ListingLayout::Listing);
    EXPECT_FALSE(folder.has("Pelgor_v.txt"));
    EXPECT_FALSE(window.isEnabled(Control::Button6));
    EXPECT_TRUE(window.isEnabled(Control::Button12));
    EXPECT_TRUE(window.shown().empty());
}

TEST_F(PrintableReport, FieldsAreWrittenAsTypedAndLongNamesWhole) {
    ReportFields fields;
    fields.object = "  Гараж  ";
    fields.customer = "";
    fields.computedBy = "  Иванов  ";  // 16 bytes
    fields.computedByBlanks = 34;
    // 28 Cyrillic letters and three other characters: 59 bytes, more than the field.
    fields.checkedBy = "Константинопольский-Дамаскин А.";
    // 50 - 59 is below zero, so no blanks are written and the name follows its label directly,
    // uncut.
    fields.checkedByBlanks = 0;
    testing::typeFields(window, fields);

    ASSERT_EQ(form.press(Control::Button6), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thlst.txt"), expectedReport(fields, adjustmentSectionBody(listing)));
    const auto lines = splitLines(folder.read("Thlst.txt"));
    // The blank after the colon and the two typed ones make three in a row: the field is not
    // trimmed.
    EXPECT_EQ(lines[3], blanks(8) + "Объект:   Гараж  ");
    EXPECT_EQ(lines.back(), blanks(24) + "ПроверилКонстантинопольский-Дамаскин А.");
}

TEST_F(PrintableReport, RunsOncePerComputationAndTakesTheNewListing) {
    ASSERT_EQ(form.press(Control::Button6), ClickOutcome::Completed);
    const std::string first = folder.read("Thlst.txt");
    // The finished report has disabled the button, so this press must not treat the report as a
    // listing.
    EXPECT_EQ(form.press(Control::Button6), ClickOutcome::NotAvailable);
    EXPECT_EQ(folder.read("Thlst.txt"), first);

    window.setText(Control::Edit24, "5");  // the new listing warns about the angles
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    // Read between the two presses, because the next report overwrites this listing in the same
    // file.
    const std::string newListing = folder.read("Thlst.txt");
    ASSERT_NE(newListing.find("Углы не в допуске !!!"), std::string::npos);
    EXPECT_TRUE(window.isEnabled(Control::Button6));

    ASSERT_EQ(form.press(Control::Button6), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thlst.txt"),
              expectedReport(ReportFields{}, adjustmentSectionBody(newListing)));
}

// The report is written to Pelgor_v.txt and then has to replace Thlst.txt. When that replacement
// fails, the listing stays intact, the error gives the path of the finished text, and Button6
// stays enabled for another try.
TEST_F(PrintableReport, AFailedReplacementKeepsTheReportInTheScratchFile) {
    testing::blockReplacement(folder, "Thlst.txt");

    EXPECT_EQ(form.press(Control::Button6), ClickOutcome::Failed);
    EXPECT_EQ(folder.read("Pelgor_v.txt"),
              expectedReport(ReportFields{}, adjustmentSectionBody(listing)));
    EXPECT_EQ(folder.read("Thlst.txt"), listing);
    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(window.errors()[0].find((folder / "Pelgor_v.txt").string()), std::string::npos)
        << window.errors()[0];
    EXPECT_TRUE(window.isEnabled(Control::Button6));
    EXPECT_FALSE(window.isEnabled(Control::Button12));
}

// A folder is chosen; no computation has run in this session.
class ReportGate : public FormFixture {
  protected:
    void SetUp() override {
        chooseFolder();
        EnableSessionCommands(form);
        form.click(Control::Button9);
        // Set by hand, since no computation enables the button here; pressing a disabled one only
        // gives NotAvailable.
        window.setEnabled(Control::Button6, true);
    }
};

TEST_F(ReportGate, TheSampleReviewerStopsItBeforeAnythingChanges) {
    folder.write("Thlst.txt", "listing\r\n");
    // The second name has a tab before it and a blank after it, so the comparison must ignore
    // both.
    for (const char* reviewer : {"Н.Н. Образцов", "\tН.Н. Образцов "}) {
        SCOPED_TRACE(reviewer);
        window.clearShown();
        window.setText(Control::Edit13, reviewer);
        EXPECT_EQ(form.press(Control::Button6), ClickOutcome::Stopped);
        EXPECT_EQ(window.messages(), std::vector<std::string>{"Необходимо авторизовать проект"});
        EXPECT_EQ(window.listingLayout(), ListingLayout::Header);
        EXPECT_EQ(folder.read("Thlst.txt"), "listing\r\n");
        EXPECT_TRUE(window.isEnabled(Control::Button6));
    }
}

TEST_F(ReportGate, AMissingListingIsReportedInTwoBoxes) {
    // A marker in the session lets the press pass the reviewer check, so it gets as far as looking
    // for Thlst.txt.
    form.session.AuthorizationMarker = "kzm";
    EXPECT_EQ(form.press(Control::Button6), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(),
              (std::vector<std::string>{"В каталоге нет файла  Thlst.txt ",
                                        "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Pelgor.txt\""}));
    EXPECT_EQ(window.listingLayout(), ListingLayout::Header);
    EXPECT_FALSE(folder.has("Pelgor_v.txt"));
    EXPECT_TRUE(window.isEnabled(Control::Button6));
    EXPECT_FALSE(window.isEnabled(Control::Button12));
}

TEST_F(ReportGate, OnlyTheExactTitleLineStartsTheCopiedLines) {
    struct Case {
        const char* name;
        std::string listing;
        std::vector<std::string> copied;
    };
    // Where no line equals the title, or nothing follows it, the report still completes with just
    // its 10 header and 6 closing lines. In the last case the second title and the empty line are
    // copied like the others, which makes 20 lines.
    const Case cases[] = {
        {"title_as_last_line", "section 1\r\n" + Title + "\r\n", {}},
        {"title_after_one_blank", "a\r\n" + Title.substr(1) + "\r\nb\r\n", {}},
        {"title_after_three_blanks", "a\r\n " + Title + "\r\nb\r\n", {}},
        {"title_with_a_trailing_blank", "a\r\n" + Title + " \r\nb\r\n", {}},
        {"first_exact_title_counts",
         "a\r\n" + Title + "\r\nb\r\n" + Title + "\r\n\r\nc\r\n",
         {"b", Title, "", "c"}},
    };
    window.setText(Control::Edit13, "П.П. Петров");  // authorizes without a computation
    ReportFields fields;
    fields.checkedBy = "П.П. Петров";
    fields.checkedByBlanks = 31;  // 19 bytes
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("Thlst.txt", c.listing);
        EXPECT_EQ(form.press(Control::Button6), ClickOutcome::Completed);
        EXPECT_EQ(folder.read("Thlst.txt"), expectedReport(fields, c.copied));
        // The completed report has disabled the button, and the next case needs it again.
        window.setEnabled(Control::Button6, true);
    }
}

}  // namespace
}  // namespace pelgor

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.hpp"
#include "reports/report_fixture.hpp"

namespace pelgor {
namespace {

using testing::ComputedExample;

const std::vector<std::string> Instructions = {
    "",
    std::string(11, ' ') + std::string(39, '-') + std::string(17, ' '),
    "",
    "      В рабочей папке откройте в Word файл Pelgor.txt.doc",
    "      Кодировку текста оставьте по умолчанию",
    "      В Разметка страницы установите Ориентация / Альбомная",
    "      или выделите весь текст и установите высоту шрифта 6.5",
    "      Сохраните файл в версии Word, принятой по умолчанию на вашем ПК",
    "      или просто скопируйте текст в файл вашего отчета",
    "      по инженерно-геодезическим работам.",
};

const std::vector<std::string> ReportMissing = {
    "В каталоге нет файла  Thlst.txt ", "Необходимо выполнить \"ВЫЧИСЛИТЬ в файл Pelgor.txt\""};

// The test example computed and its printable report written.
class WordReport : public ComputedExample {
  protected:
    void SetUp() override {
        ComputedExample::SetUp();
        ASSERT_EQ(form.press(Control::Button6), ClickOutcome::Completed);
        report = folder.read("Thlst.txt");
    }

    std::vector<std::string> paneWithInstructions() const {
        auto lines = splitLines(report);
        lines.insert(lines.end(), Instructions.begin(), Instructions.end());
        return lines;
    }

    std::string report;
};

TEST_F(WordReport, MovesTheReportAndAppendsTheInstructions) {
    folder.write("Pelgor.txt.doc", "an earlier report\r\n");
    ASSERT_EQ(form.press(Control::Button12), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Pelgor.txt.doc"), report);
    EXPECT_FALSE(folder.has("Thlst.txt"));
    EXPECT_EQ(window.paneLines(Control::Memo3), paneWithInstructions());
    EXPECT_TRUE(window.isEnabled(Control::Button12));
    EXPECT_TRUE(window.shown().empty());
}

TEST_F(WordReport, TheSecondRunFindsNoReportAndDisablesItself) {
    ASSERT_EQ(form.press(Control::Button12), ClickOutcome::Completed);
    EXPECT_EQ(form.press(Control::Button12), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(), ReportMissing);
    EXPECT_FALSE(window.isEnabled(Control::Button12));
    EXPECT_EQ(folder.read("Pelgor.txt.doc"), report);
    EXPECT_EQ(window.paneLines(Control::Memo3), paneWithInstructions());

    // A new computation brings back the printable report, not this command.
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    EXPECT_TRUE(window.isEnabled(Control::Button6));
    EXPECT_FALSE(window.isEnabled(Control::Button12));
}

// A computation listing where the report stood (a new computation after the
// report, or pelgor-cli, which starts without one) is not handed over.
TEST_F(WordReport, AListingThatIsNoReportStaysWhereItIs) {
    folder.write("Pelgor.txt.doc", "an earlier report\r\n");
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    const std::string listing = folder.read("Thlst.txt");
    window.clearShown();
    EXPECT_EQ(form.perform(Control::Button12), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(),
              (std::vector<std::string>{"Сначала выполните \"Сформировать отчет для печати в файл "
                                        "Thlst.txt\""}));
    EXPECT_EQ(folder.read("Thlst.txt"), listing);
    EXPECT_EQ(folder.read("Pelgor.txt.doc"), "an earlier report\r\n");
}

TEST_F(WordReport, AFailedCopyKeepsTheReportAndShowsNoInstructions) {
    testing::blockReplacement(folder, "Pelgor.txt.doc");
    const auto pane = window.paneLines(Control::Memo3);

    EXPECT_EQ(form.press(Control::Button12), ClickOutcome::Failed);
    EXPECT_EQ(folder.read("Thlst.txt"), report);
    EXPECT_FALSE(folder.has("Pelgor.txt.doc"));
    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(window.errors()[0].find((folder / "Thlst.txt").string()), std::string::npos)
        << window.errors()[0];
    EXPECT_EQ(window.paneLines(Control::Memo3), pane);
    EXPECT_TRUE(window.isEnabled(Control::Button12));
}

}  // namespace
}  // namespace pelgor

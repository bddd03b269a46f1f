#include "input_file_commands/input_file_display.hpp"

#include <gtest/gtest.h>

#include "support/form_fixture.hpp"

namespace pelgor {
namespace {

using testing::Shown;

class ShowingInputFiles : public testing::FormFixture {};

const std::string Catalogue =
    "     2\r\n     All 588240.000 2254100.000  325.000\r\nBazaKZM0 1 2 3\r\n";
const std::string Sheet = "  pp2222\n  pp1111  56 25 48.1\r\n       125.122\r";

TEST_F(ShowingInputFiles, TheFirstReadAsksForTheFileAndChoosesItsFolder) {
    folder.write("Obcat.txt", Catalogue);
    window.pickNext(folder / "Obcat.txt");
    EXPECT_EQ(form.press(Control::Button1), ClickOutcome::Completed);

    ASSERT_EQ(window.shown().size(), 2u);
    EXPECT_EQ(window.shown()[0].kind, Shown::Kind::FileDialog);
    EXPECT_EQ(window.shown()[1].text.rfind("Рабочий каталог сеанса:\n", 0), 0u);
    EXPECT_EQ(form.session.WorkingDirectory, folder.path().string());
    EXPECT_EQ(window.paneLines(Control::Memo1),
              (std::vector<std::string>{"     2", "     All 588240.000 2254100.000  325.000",
                                        "BazaKZM0 1 2 3"}));
    EXPECT_EQ(window.focused(), Control::Button1);
    EXPECT_TRUE(window.isEnabled(Control::Button3));
}

TEST_F(ShowingInputFiles, CancellingThePickerChangesNothing) {
    window.pickNext(std::nullopt);
    window.setEnabled(Control::Button16, true);
    EXPECT_EQ(form.press(Control::Button2), ClickOutcome::Stopped);
    EXPECT_TRUE(form.session.WorkingDirectory.empty());
    EXPECT_TRUE(window.paneLines(Control::Memo2).empty());
    EXPECT_EQ(window.text(Control::Label34), "Рабочий каталог: (не выбран)");
    EXPECT_FALSE(window.isEnabled(Control::Button3));
    EXPECT_TRUE(window.isEnabled(Control::Button16));
}

TEST_F(ShowingInputFiles, AFileOfAnotherNameIsShownWhateverItHolds) {
    folder.write("Thdat.txt", Sheet);
    window.pickNext(folder / "Thdat.txt");
    form.press(Control::Button1);
    EXPECT_EQ(window.paneLines(Control::Memo1),
              (std::vector<std::string>{"  pp2222", "  pp1111  56 25 48.1", "       125.122"}));

    folder.write("obcat.bak", Catalogue);
    window.setEnabled(Control::Button16, true);
    form.session.WorkingDirectory.clear();  // a second choice, as in a new session
    window.pickNext(folder / "obcat.bak");
    form.press(Control::Button2);
    EXPECT_EQ(window.paneLines(Control::Memo2).size(), 3u);
    EXPECT_FALSE(window.isEnabled(Control::Button16));
}

TEST_F(ShowingInputFiles, OnceTheFolderIsChosenNoDialogShowsAgain) {
    folder.write("Obcat.txt", Catalogue);
    folder.write("Thdat.txt", Sheet);
    chooseFolder();
    form.press(Control::Button1);
    form.press(Control::Button2);
    EXPECT_TRUE(window.shown().empty());  // no dialog, no message
    EXPECT_EQ(window.paneLines(Control::Memo1).size(), 3u);
    EXPECT_EQ(window.paneLines(Control::Memo2).size(), 3u);
}

TEST_F(ShowingInputFiles, AMissingFileIsReportedAndThePaneKept) {
    chooseFolder();
    window.setPaneLines(Control::Memo1, {"help"});
    window.setEnabled(Control::Button16, true);
    EXPECT_EQ(form.press(Control::Button1), ClickOutcome::Stopped);
    EXPECT_EQ(form.press(Control::Button2), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(), (std::vector<std::string>{"В каталоге нет файла Obcat.txt",
                                                           "В каталоге нет файла  Thdat.txt"}));
    EXPECT_EQ(window.paneLines(Control::Memo1), std::vector<std::string>{"help"});
    EXPECT_FALSE(window.isEnabled(Control::Button16));
}

TEST_F(ShowingInputFiles, TheFileNameComparisonRespectsCase) {
    folder.write("obcat.txt", "lower-case name");
    window.pickNext(folder / "obcat.txt");
    form.press(Control::Button1);
    EXPECT_EQ(window.paneLines(Control::Memo1), std::vector<std::string>{"lower-case name"});
}

TEST_F(ShowingInputFiles, AnUnreadableFileEndsTheCommandWithTheErrorBox) {
    std::filesystem::create_directory(folder / "picked.txt");
    window.pickNext(folder / "picked.txt");
    EXPECT_EQ(form.press(Control::Button1), ClickOutcome::Failed);
    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(window.errors()[0].find("picked.txt"), std::string::npos);
    // The session keeps its folder and the window stays usable.
    EXPECT_EQ(form.session.WorkingDirectory, folder.path().string());
    folder.write("Obcat.txt", Catalogue);
    EXPECT_EQ(form.press(Control::Button1), ClickOutcome::Completed);
}

}  // namespace
}  // namespace pelgor

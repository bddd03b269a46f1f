/*
 * Follows a picked path until it is the session's working directory. The first tests check the
 * pure steps, cutting a path down to its folder and composing the message from a list of names.
 * The fixture tests then apply a folder to a real form, or run the pickers with an answer queued
 * beforehand through pickNext. Picking only stores the directory in the session; applying also
 * sets the status line, shows the message and enables the commands.
 */
#include "form/working_directory.hpp"

#include <gtest/gtest.h>

#include "support/form_fixture.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;
using testing::Shown;

TEST(FolderOfPath, TakesTheFolderWithoutItsTrailingSeparator) {
    EXPECT_EQ(folderOfPath("/home/geo/Obcat.txt"), "/home/geo");
    // What follows the last separator is cut off, so a path ending in one names the folder itself,
    // and a mask such as *.* goes like a file name.
    EXPECT_EQ(folderOfPath("/home/geo/work/"), "/home/geo/work");
    EXPECT_EQ(folderOfPath("/home/geo/*.*"), "/home/geo");
    EXPECT_EQ(folderOfPath("/Obcat.txt"), "/");  // the root stays the root
    EXPECT_EQ(folderOfPath("//Obcat.txt"), "/");
}

TEST(WorkingDirectoryMessage, ListsTxtNamesBeforeBakNames) {
    // Within a group the names keep the order given: Thdat.txt stays ahead of Obcat.txt. Only the
    // end of a name counts, so a.txt.old is left out.
    const std::vector<std::string> entries = {"obcat.bak", "Thdat.txt", "notes.doc",
                                              "Thdat.bak", "Obcat.txt", "a.txt.old"};
    EXPECT_EQ(workingDirectoryMessage("/srv/geo", entries),
              "Рабочий каталог сеанса:\n/srv/geo\n\nThdat.txt\nObcat.txt\nobcat.bak\nThdat.bak\n");
}

TEST(WorkingDirectoryMessage, SaysSoWhenTheFolderHasNeither) {
    EXPECT_EQ(workingDirectoryMessage("/srv/empty", {"plan.pdf"}),
              "Рабочий каталог сеанса:\n/srv/empty\n\n(в каталоге нет файлов *.txt и *.bak)");
}

class ChoosingTheFolder : public FormFixture {};

TEST_F(ChoosingTheFolder, ApplyingItSetsStatusLineMessageAndEnablesTheSessionCommands) {
    folder.write("Obcat.txt", "");
    folder.write("obcat.bak", "");
    // The path is that of a file, and the directory stored is the folder holding it.
    ApplyWorkingDirectory(form, (folder / "Obcat.txt").string());

    const std::string dir = folder.path().string();
    EXPECT_EQ(form.session.WorkingDirectory, dir);
    EXPECT_EQ(window.text(Control::Label34), "Рабочий каталог: " + dir);
    EXPECT_EQ(window.messages(), std::vector<std::string>{"Рабочий каталог сеанса:\n" + dir +
                                                          "\n\nObcat.txt\nobcat.bak\n"});
    // These five are the commands that start-up leaves disabled.
    for (Control c : {Control::Button3, Control::Button7, Control::Button8, Control::Button11,
                      Control::Button19}) {
        EXPECT_TRUE(window.isEnabled(c)) << controlName(c);
    }
}

TEST_F(ChoosingTheFolder, AnEmptyFolderIsAppliedAllTheSame) {
    // No anything.txt is ever written: the path only has to lead to the folder.
    ApplyWorkingDirectory(form, (folder / "anything.txt").string());
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_TRUE(window.messages()[0].ends_with("\n\n(в каталоге нет файлов *.txt и *.bak)"));
    EXPECT_TRUE(window.isEnabled(Control::Button3));
}

TEST_F(ChoosingTheFolder, TheFolderPickerTrimsCancelsAndDropsTheTrailingSeparator) {
    window.pickNext(std::nullopt);
    EXPECT_FALSE(PickWorkingDirectory(form));
    // A path of blanks is trimmed to nothing and counts as a cancelled dialog.
    window.pickNext(std::filesystem::path(" \t "));
    EXPECT_FALSE(PickWorkingDirectory(form));
    EXPECT_TRUE(form.session.WorkingDirectory.empty());

    // Appending an empty path adds a trailing separator, which must not reach the session.
    window.pickNext(folder.path() / "");
    EXPECT_TRUE(PickWorkingDirectory(form));
    EXPECT_EQ(form.session.WorkingDirectory, folder.path().string());
    // The picker alone neither names the folder nor lists it.
    EXPECT_EQ(window.text(Control::Label34), "Рабочий каталог: (не выбран)");
    EXPECT_TRUE(window.messages().empty());
    EXPECT_EQ(window.shown().front().text, "Выберите или создайте рабочий каталог");
}

TEST_F(ChoosingTheFolder, TheFilePickerOffersTextFilesFirst) {
    window.pickNext(std::nullopt);
    EXPECT_EQ(PickInputFile(form), "");
    // The request is recorded although the dialog was cancelled, so its title and filters can be
    // checked without a file.
    const auto& request = window.lastFileDialog();
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->title, "Откройте файл");
    ASSERT_EQ(request->filters.size(), 2u);
    EXPECT_EQ(request->filters[0].caption, "Текстовые файлы (*.txt;*.bak)");
    EXPECT_EQ(request->filters[0].patterns, (std::vector<std::string>{"*.txt", "*.bak"}));
    EXPECT_EQ(request->filters[1].caption, "Все файлы (*.*)");
}

}  // namespace
}  // namespace pelgor

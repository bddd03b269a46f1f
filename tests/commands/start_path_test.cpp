#include "commands/start_path.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gsi/gsi_test_file.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

// `pelgor FOLDER-OR-FILE`, as a file manager starts it.
class StartPath : public testing::FormFixture {
  protected:
    std::string folderPath() const { return std::filesystem::canonical(folder.path()).string(); }

    void expectWorkingFolder() {
        EXPECT_EQ(form.session.WorkingDirectory, folderPath());
        EXPECT_EQ(window.text(Control::Label34), "Рабочий каталог: " + folderPath());
        EXPECT_TRUE(window.isEnabled(Control::Button3));
        ASSERT_FALSE(window.messages().empty());
        EXPECT_TRUE(window.messages().front().starts_with("Рабочий каталог сеанса:\n" +
                                                          folderPath() + "\n\n"));
    }
};

TEST_F(StartPath, AFolderBecomesTheWorkingFolderAsThePickerMakesIt) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_EQ(openStartPath(form, folder.path() / "."), CommandResult::Completed);
    expectWorkingFolder();
    EXPECT_EQ(window.messages(), std::vector<std::string>{"Рабочий каталог сеанса:\n" +
                                                          folderPath() + "\n\nObcat.txt\n"});
    EXPECT_TRUE(window.paneLines(Control::Memo1).empty());
}

TEST_F(StartPath, ARawFileIsImportedWhateverItsName) {
    testing::GsiStyle twoSetsInGon;
    twoSetsInGon.sets = 2;
    twoSetsInGon.slope = true;
    twoSetsInGon.lengthUnit = '6';
    const std::string gsi = testing::gsiFile(testing::testExampleTraverse(), twoSetsInGon);
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    for (const char* name : {"HOD1.GSI", "hod1.raw"}) {
        SCOPED_TRACE(name);
        testing::RecordingWindow freshWindow;
        MainForm freshForm(freshWindow, handlerTable());
        freshForm.FormCreate();
        std::filesystem::remove(folder / "Thdat.txt");
        folder.write(name, gsi);
        EXPECT_EQ(freshForm.perform([&] { return openStartPath(freshForm, folder / name); }),
                  ClickOutcome::Completed);
        EXPECT_EQ(freshForm.session.WorkingDirectory, folderPath());
        EXPECT_EQ(folder.read("Thdat.txt"), testing::readTestData("example/Thdat.normal.txt"));
        EXPECT_FALSE(freshWindow.paneLines(Control::Memo2).empty());
        EXPECT_TRUE(freshWindow.messages().back().starts_with(
            "Ведомость Thdat.txt записана из файла " + std::string(name)));
        std::filesystem::remove(folder / name);
    }
}

TEST_F(StartPath, TheCatalogueAndTheSheetAreShownInTheirPanesOtherFilesOnlyChooseTheFolder) {
    folder.write("Obcat.txt", "2\r\nA 1 2 3\r\n");
    folder.write("Thdat.txt", "A\r\nB 1 2 3\r\n");
    folder.write("notes.txt", "110001 is a phone\r\n");

    EXPECT_EQ(openStartPath(form, folder / "Thdat.txt"), CommandResult::Completed);
    expectWorkingFolder();
    EXPECT_EQ(window.paneLines(Control::Memo2), (std::vector<std::string>{"A", "B 1 2 3"}));
    EXPECT_TRUE(window.paneLines(Control::Memo1).empty());

    testing::RecordingWindow otherWindow;
    MainForm other(otherWindow, handlerTable());
    other.FormCreate();
    EXPECT_EQ(openStartPath(other, folder / "Obcat.txt"), CommandResult::Completed);
    EXPECT_EQ(otherWindow.paneLines(Control::Memo1), (std::vector<std::string>{"2", "A 1 2 3"}));

    testing::RecordingWindow thirdWindow;
    MainForm third(thirdWindow, handlerTable());
    third.FormCreate();
    EXPECT_EQ(openStartPath(third, folder / "notes.txt"), CommandResult::Completed);
    EXPECT_EQ(third.session.WorkingDirectory, folderPath());
    EXPECT_EQ(thirdWindow.messages().size(), 1u);
    EXPECT_EQ(folder.read("Thdat.txt"), "A\r\nB 1 2 3\r\n");
}

TEST_F(StartPath, ANameThatIsNoFolderAndNoFileLeavesTheProgramWithoutAFolder) {
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string start;
    };
    for (const Case& c : {Case{"missing", "Не найдены папка или файл \""},
                          Case{"pipe", "\"" + (folder / "pipe").string() + "\" не папка"}}) {
        SCOPED_TRACE(c.name);
        window.clearShown();
        EXPECT_EQ(openStartPath(form, folder / c.name), CommandResult::Stopped);
        EXPECT_EQ(form.session.WorkingDirectory, "");
        EXPECT_FALSE(window.isEnabled(Control::Button3));
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_TRUE(window.messages().front().starts_with(c.start)) << window.messages().front();
        EXPECT_TRUE(
            window.messages().front().ends_with("\nВыберите рабочий каталог кнопкой "
                                                "«Читать из файла obcat.txt» или «Читать "
                                                "из файла Thdat.txt»"));
    }
}

}  // namespace
}  // namespace pelgor

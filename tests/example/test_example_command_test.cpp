#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;
using testing::Shown;

const std::string CreateQuestion = "Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?";
const std::string ReplaceCatalogue = "В каталоге уже есть файл Obcat.txt Перезаписать?";
const std::string ReplaceSheet = "В каталоге уже есть файл Thdat.txt Перезаписать?";
const std::string Created = "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt";

class TestExampleCommand : public FormFixture {
  protected:
    // The questions asked, each with its caption.
    std::vector<std::string> questions() const {
        std::vector<std::string> asked;
        for (const Shown& s : window.shown()) {
            if (s.kind == Shown::Kind::Question) {
                EXPECT_EQ(s.title, "TEST");
                asked.push_back(s.text);
            }
        }
        return asked;
    }
};

TEST_F(TestExampleCommand, FirstChoosesTheFolderThenAsksAndWritesBothFilesInTheTypedLayouts) {
    window.pickNext(folder.path());
    window.answerNext(true);
    EXPECT_EQ(form.press(Control::Button10), ClickOutcome::Completed);

    const std::string dir = folder.path().string();
    EXPECT_EQ(form.session.WorkingDirectory, dir);
    const auto& shown = window.shown();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].kind, Shown::Kind::FolderDialog);
    EXPECT_EQ(shown[1].text,
              "Рабочий каталог сеанса:\n" + dir + "\n\n(в каталоге нет файлов *.txt и *.bak)");
    EXPECT_EQ(shown[2].text, CreateQuestion);
    EXPECT_EQ(shown[3].text, Created);
    EXPECT_TRUE(window.isEnabled(Control::Button3));  // the folder's commands

    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.typed.txt"));
    EXPECT_EQ(folder.read("Thdat.txt"), testing::readTestData("example/Thdat.typed.txt"));
    EXPECT_FALSE(window.isEnabled(Control::Button16));
}

TEST_F(TestExampleCommand, CancellingTheFolderPickerChangesNothing) {
    window.pickNext(std::nullopt);
    EXPECT_EQ(form.press(Control::Button10), ClickOutcome::Stopped);
    EXPECT_EQ(window.shown().size(), 1u);  // the dialog only
    EXPECT_TRUE(form.session.WorkingDirectory.empty());
    EXPECT_FALSE(window.isEnabled(Control::Button3));
}

TEST_F(TestExampleCommand, TheAnswersDecideWhatIsWritten) {
    struct Case {
        const char* name;
        bool catalogueExists;
        bool sheetExists;
        std::vector<bool> answers;
        std::vector<std::string> questions;
        bool catalogueWritten;
        bool sheetWritten;
        bool createdMessage;
        bool button16Disabled;
    };
    const Case cases[] = {
        {"declined_at_once", false, false, {false}, {CreateQuestion}, false, false, false, true},
        {"both_replaced",
         true,
         true,
         {true, true, true},
         {CreateQuestion, ReplaceCatalogue, ReplaceSheet},
         true,
         true,
         true,
         true},
        // The message names both files even when the catalogue was kept.
        {"catalogue_kept",
         true,
         true,
         {true, false, true},
         {CreateQuestion, ReplaceCatalogue, ReplaceSheet},
         false,
         true,
         true,
         true},
        // Declining the sheet ends the command: no message, Button16 as it was.
        {"sheet_kept",
         true,
         true,
         {true, true, false},
         {CreateQuestion, ReplaceCatalogue, ReplaceSheet},
         true,
         false,
         false,
         false},
        {"only_the_sheet_exists",
         false,
         true,
         {true, false},
         {CreateQuestion, ReplaceSheet},
         true,
         false,
         false,
         false},
    };
    chooseFolder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(folder / "Obcat.txt");
        std::filesystem::remove(folder / "Thdat.txt");
        if (c.catalogueExists) {
            folder.write("Obcat.txt", "mine\r\n");
        }
        if (c.sheetExists) {
            folder.write("Thdat.txt", "mine\r\n");
        }
        window.setEnabled(Control::Button16, true);
        window.clearShown();
        for (bool answer : c.answers) {
            window.answerNext(answer);
        }
        form.click(Control::Button10);

        EXPECT_EQ(questions(), c.questions);
        EXPECT_EQ(folder.has("Obcat.txt") && folder.read("Obcat.txt") != "mine\r\n",
                  c.catalogueWritten);
        EXPECT_EQ(folder.has("Thdat.txt") && folder.read("Thdat.txt") != "mine\r\n",
                  c.sheetWritten);
        EXPECT_EQ(window.messages(), c.createdMessage ? std::vector<std::string>{Created}
                                                      : std::vector<std::string>{});
        EXPECT_EQ(window.isEnabled(Control::Button16), !c.button16Disabled);
    }
}

}  // namespace
}  // namespace pelgor

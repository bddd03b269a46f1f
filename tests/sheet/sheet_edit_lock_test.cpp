#include "sheet/sheet_edit_lock.hpp"

#include <gtest/gtest.h>

#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

const std::string Title = "Открываем доступ к редактированию Ведомости линейно-угловых измерений";
const std::string Question =
    "ВНИМАНИЕ! Открываем доступ к редактированию Ведомости линейно-угловых измерений";
const std::string Opened =
    "Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните необходимые "
    "изменения, строго придерживаясь структуры записей, и завершите редактирование нажатием "
    "кнопки Правка: ЗАПР";

// The sheet pane with unlocking available, as the sheet normalization
// leaves it.
class EditingTheSheet : public testing::FormFixture {
  protected:
    EditingTheSheet() {
        chooseFolder();
        EnableSessionCommands(form);
        window.setEnabled(Control::Button16, true);
        window.setPaneLines(Control::Memo2, {"shown before"});
        folder.write("Thdat.txt", sheet);
    }

    struct State {
        bool readOnly;
        bool unlock;
        bool save;
        bool readers;
    };

    void expectState(State state) {
        EXPECT_EQ(window.isPaneReadOnly(Control::Memo2), state.readOnly);
        EXPECT_EQ(window.isEnabled(Control::Button16), state.unlock);
        EXPECT_EQ(window.isEnabled(Control::Button17), state.save);
        for (Control reader : {Control::Button2, Control::Button8, Control::Button3}) {
            EXPECT_EQ(window.isEnabled(reader), state.readers) << controlName(reader);
        }
    }

    const std::string sheet = testing::readTestData("example/Thdat.normal.txt");
    static constexpr State LockedUnlockAvailable = {true, true, false, true};
    static constexpr State Unlocked = {false, false, true, false};
    static constexpr State LockedUnlockUnavailable = {true, false, false, true};
};

TEST_F(EditingTheSheet, UnlockEditSaveAndUnlockAgainAfterANormalization) {
    window.answerNext(true);
    EXPECT_EQ(form.press(Control::Button16), ClickOutcome::Completed);
    ASSERT_EQ(window.shown().size(), 2u);
    EXPECT_EQ(window.shown()[0].title, Title);
    EXPECT_EQ(window.shown()[0].text, Question);
    EXPECT_EQ(window.messages(), std::vector<std::string>{Opened});
    EXPECT_EQ(window.paneLines(Control::Memo2), splitLines(sheet));
    expectState(Unlocked);

    auto edited = window.paneLines(Control::Memo2);
    edited[3] = "      T1 232 31 50.0";
    window.setPaneLines(Control::Memo2, edited);
    EXPECT_EQ(form.press(Control::Button17), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt"), joinLinesCrLf(edited));
    expectState(LockedUnlockUnavailable);

    EXPECT_EQ(form.press(Control::Button8), ClickOutcome::Completed);
    EXPECT_TRUE(window.isEnabled(Control::Button16));
}

TEST_F(EditingTheSheet, AnsweringNoChangesNothing) {
    window.answerNext(false);
    EXPECT_EQ(form.press(Control::Button16), ClickOutcome::Stopped);
    EXPECT_EQ(window.paneLines(Control::Memo2), std::vector<std::string>{"shown before"});
    EXPECT_TRUE(window.messages().empty());
    expectState(LockedUnlockAvailable);
}

TEST_F(EditingTheSheet, AMissingSheetFailsWithoutAQuestionOrAStateChange) {
    std::filesystem::remove(folder / "Thdat.txt");
    EXPECT_EQ(form.press(Control::Button16), ClickOutcome::Failed);
    ASSERT_EQ(window.shown().size(), 1u);
    EXPECT_NE(window.errors().at(0).find("Thdat.txt"), std::string::npos);
    EXPECT_EQ(window.paneLines(Control::Memo2), std::vector<std::string>{"shown before"});
    expectState(LockedUnlockAvailable);
}

TEST_F(EditingTheSheet, AFailedSaveKeepsTheEditsAndTheSaveCommand) {
    window.answerNext(true);
    form.press(Control::Button16);
    window.setPaneLines(Control::Memo2, {"edited"});
    std::filesystem::remove(folder / "Thdat.txt");
    std::filesystem::create_directory(folder / "Thdat.txt");  // cannot be replaced by a file

    EXPECT_EQ(form.press(Control::Button17), ClickOutcome::Failed);
    EXPECT_EQ(window.errors().size(), 1u);
    EXPECT_EQ(window.paneLines(Control::Memo2), std::vector<std::string>{"edited"});
    expectState(Unlocked);

    std::filesystem::remove(folder / "Thdat.txt");
    EXPECT_EQ(form.press(Control::Button17), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt"), "edited\r\n");
    expectState(LockedUnlockUnavailable);
}

}  // namespace
}  // namespace pelgor

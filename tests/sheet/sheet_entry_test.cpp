#include "sheet/sheet_entry.hpp"

#include <gtest/gtest.h>

#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

const std::string Reminder =
    "Продолжаем заполнять таблицу данными на точки хода, далее переходим к заполнению и записи "
    "примыкания";

const std::vector<Control> StartControls = {Control::Edit14, Control::CheckBox1, Control::Edit15,
                                            Control::Edit16, Control::Edit17,    Control::Button13};
const std::vector<Control> StationControls = {Control::Edit18, Control::Edit19, Control::Edit20,
                                              Control::Button14};
const std::vector<Control> EndControls = {Control::Edit21, Control::Edit22, Control::Edit23,
                                          Control::Button15};
const std::vector<Control> SheetReaders = {Control::Button2, Control::Button8, Control::Button3};

class EnteringANewSheet : public testing::FormFixture {
  protected:
    EnteringANewSheet() {
        chooseFolder();
        EnableSessionCommands(form);
    }

    void expectEnabled(const std::vector<Control>& controls, bool enabled) {
        for (Control control : controls) {
            EXPECT_EQ(window.isEnabled(control), enabled) << controlName(control);
        }
    }

    void station(const std::string& name, const std::string& angle, const std::string& distance) {
        window.setText(Control::Edit18, name);
        window.setText(Control::Edit19, angle);
        window.setText(Control::Edit20, distance);
        EXPECT_EQ(form.press(Control::Button14), ClickOutcome::Completed);
    }
};

// The sample texts of the fields with one station, pressed in order; each
// step opens the next one and nothing else.
TEST_F(EnteringANewSheet, ThePanelLeadsThroughTheSteps) {
    expectEnabled(StartControls, false);
    expectEnabled(StationControls, false);
    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::NotAvailable);

    EXPECT_EQ(form.press(Control::Button19), ClickOutcome::Completed);
    EXPECT_TRUE(window.shown().empty());  // no sheet yet: nothing to ask
    EXPECT_EQ(folder.read("Thdat.txt"), "");
    expectEnabled(StartControls, true);
    expectEnabled(SheetReaders, false);
    EXPECT_TRUE(window.isEnabled(Control::Button19));
    EXPECT_TRUE(window.paneLines(Control::Memo2).empty());

    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::Completed);
    const std::string start = "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\n";
    EXPECT_EQ(folder.read("Thdat.txt"), start);
    EXPECT_EQ(
        window.paneLines(Control::Memo2),
        (std::vector<std::string>{"pp2222", "pp1111  56 25 48", "                    125.122"}));
    expectEnabled(StartControls, false);
    EXPECT_FALSE(window.isEnabled(Control::Button19));
    expectEnabled(StationControls, true);
    expectEnabled(EndControls, false);
    EXPECT_EQ(form.press(Control::Button15), ClickOutcome::NotAvailable);

    EXPECT_EQ(form.press(Control::Button14), ClickOutcome::Completed);
    const std::string withStation = start + "T1 232 31 48\r\n                    68.781\r\n";
    EXPECT_EQ(folder.read("Thdat.txt"), withStation);
    EXPECT_EQ(window.paneLines(Control::Memo2).size(), 6u);
    EXPECT_EQ(window.paneLines(Control::Memo2).back(), Reminder);
    expectEnabled(StationControls, true);
    expectEnabled(EndControls, true);
    expectEnabled(SheetReaders, false);

    EXPECT_EQ(form.press(Control::Button15), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt"), withStation + "pp5555  219 53 24\r\npp4444");
    EXPECT_EQ(window.paneLines(Control::Memo2).size(), 7u);
    EXPECT_EQ(window.paneLines(Control::Memo2).back(), "pp4444");
    expectEnabled(StationControls, false);
    expectEnabled(EndControls, false);
    expectEnabled(SheetReaders, true);
    EXPECT_TRUE(window.isEnabled(Control::Button16));
    EXPECT_FALSE(window.isEnabled(Control::Button19));
    EXPECT_TRUE(window.shown().empty());
}

TEST_F(EnteringANewSheet, TheExampleEnteredThroughThePanelNormalizesToItsNormalLayout) {
    form.press(Control::Button19);
    window.setText(Control::Edit16, "56 25 48.1");
    form.press(Control::Button13);
    station("T1", "232 31 48", "68.781");
    station("T2", "201 3 36", "71.414");
    station("T3", "195 12 0", "107.317");
    station("T4", "155 54 0", "58.251");
    station("T5", "146 15 0", "47.008");
    station("T6", "155 49 11.9", "95.304");
    station("T7", "100 7 12", "81.070");
    form.press(Control::Button15);

    EXPECT_EQ(form.press(Control::Button8), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt"), testing::readTestData("example/Thdat.normal.txt"));
    EXPECT_EQ(form.session.StationCount, 7);
}

// An empty "Исх. 4-й" with the start point in "Исх. 3-й" ends the sheet
// with the polygon's angle at its start: a closed traverse.
TEST_F(EnteringANewSheet, AnEmptyFourthPointAfterTheStartPointClosesTheTraverse) {
    form.press(Control::Button19);
    form.press(Control::Button13);
    station("T1", "232 31 48", "68.781");
    window.setText(Control::Edit21, "pp1111");
    window.setText(Control::Edit23, "");
    EXPECT_EQ(form.press(Control::Button15), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt"),
              "pp2222\r\npp1111  56 25 48\r\n                    125.122\r\nT1 232 31 48\r\n"
              "                    68.781\r\npp1111  219 53 24\r\n");
    EXPECT_EQ(form.press(Control::Button8), ClickOutcome::Completed);
    EXPECT_EQ(form.session.SheetEnd, EndKind::Closed);
    EXPECT_EQ(form.session.StationCount, 1);
}

// "углы правые" ticked starts the sheet with the line that says so; the
// sheet reads as one of right angles, and a name already on it is still
// found on its own line.
TEST_F(EnteringANewSheet, TickingRightAnglesStartsTheSheetWithItsLine) {
    EXPECT_FALSE(window.isChecked(Control::CheckBox1));
    form.press(Control::Button19);
    window.setChecked(Control::CheckBox1, true);
    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::Completed);
    const std::string start =
        "углы правые\r\npp2222\r\npp1111  56 25 48\r\n                    125.122\r\n";
    EXPECT_EQ(folder.read("Thdat.txt"), start);
    EXPECT_EQ(window.paneLines(Control::Memo2).front(), "углы правые");

    window.setText(Control::Edit18, "pp1111");
    EXPECT_EQ(form.press(Control::Button14), ClickOutcome::Stopped);
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_EQ(
        window.messages()[0].rfind("Имя \"pp1111\" в поле \"i-я точка\" уже есть в строке 3", 0),
        0u)
        << window.messages()[0];

    station("T1", "127 28 12", "68.781");
    form.press(Control::Button15);
    EXPECT_EQ(folder.read("Thdat.txt"), start +
                                            "T1 127 28 12\r\n                    68.781\r\n"
                                            "pp5555  219 53 24\r\npp4444");
    EXPECT_EQ(form.press(Control::Button8), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt").rfind("углы правые\r\n", 0), 0u);
    EXPECT_EQ(form.session.StationCount, 1);
}

TEST_F(EnteringANewSheet, FieldsAreWrittenExactlyAsTheyStand) {
    form.press(Control::Button19);
    window.setText(Control::Edit14, "");
    window.setText(Control::Edit15, " a ");
    window.setText(Control::Edit17, "");
    form.press(Control::Button13);
    EXPECT_EQ(folder.read("Thdat.txt"), "\r\n a   56 25 48\r\n                    \r\n");

    // A station, then an empty last name: the file ends with the end point's
    // angle line and its line break.
    form.press(Control::Button14);
    window.setText(Control::Edit23, "");
    form.press(Control::Button15);
    const std::string station = "T1 232 31 48\r\n                    68.781\r\n";
    EXPECT_EQ(folder.read("Thdat.txt"),
              "\r\n a   56 25 48\r\n                    \r\n" + station + "pp5555  219 53 24\r\n");
}

// After a station is added its fields are empty and the name field has the
// focus; a name the sheet holds and an angle out of range are refused naming
// the field, and nothing is written.
TEST_F(EnteringANewSheet, TypingErrorsAreRefusedAndAnAddedStationClearsItsFields) {
    form.press(Control::Button19);
    window.setText(Control::Edit16, "56 25 60");
    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Thdat.txt"), "");
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_EQ(window.messages()[0],
              "Угол \"56 25 60\" в поле \"Исх. 2-й\": секунды 60 вне пределов 0–59.9.\n"
              "Введите градусы, минуты и секунды через пробел, например 232 31 48");
    EXPECT_EQ(window.focused(), Control::Edit16);
    window.setText(Control::Edit16, "56 25 48");
    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::Completed);
    const std::string start = folder.read("Thdat.txt");

    station("T1", "232 31 48", "68.781");
    for (Control field : {Control::Edit18, Control::Edit19, Control::Edit20}) {
        EXPECT_EQ(window.text(field), "") << controlName(field);
    }
    EXPECT_EQ(window.focused(), Control::Edit18);
    const std::string withStation = folder.read("Thdat.txt");
    EXPECT_EQ(withStation, start + "T1 232 31 48\r\n                    68.781\r\n");

    const struct {
        const char* name;
        const char* angle;
        std::string message;
        Control focus;
    } refused[] = {
        {"T2", "232 61 48",
         "Угол \"232 61 48\" в поле \"i-я точка\": минуты 61 вне пределов 0–59.\n",
         Control::Edit19},
        {"T2", "400 1 48", "Угол \"400 1 48\" в поле \"i-я точка\": градусы 400 вне пределов 0–360",
         Control::Edit19},
        {" T1", "232 31 48",
         "Имя \"T1\" в поле \"i-я точка\" уже есть в строке 4 файла Thdat.txt, а имя точки хода "
         "в ведомости не повторяется.\nВведите другое имя точки",
         Control::Edit18},
        {"pp1111", "232 31 48", "Имя \"pp1111\" в поле \"i-я точка\" уже есть в строке 2",
         Control::Edit18},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.angle);
        window.clearShown();
        window.setText(Control::Edit18, r.name);
        window.setText(Control::Edit19, r.angle);
        window.setText(Control::Edit20, "10");
        EXPECT_EQ(form.press(Control::Button14), ClickOutcome::Stopped);
        EXPECT_EQ(folder.read("Thdat.txt"), withStation);
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_EQ(window.messages()[0].rfind(r.message, 0), 0u) << window.messages()[0];
        EXPECT_EQ(window.focused(), r.focus);
        EXPECT_EQ(window.text(Control::Edit19), r.angle);  // kept for mending
    }

    window.setText(Control::Edit22, "219 73 24");
    EXPECT_EQ(form.press(Control::Button15), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Thdat.txt"), withStation);
}

// A name the catalogue could not hold is refused where it is typed, at each
// step, before the sheet is written; the step stays open for a better name.
TEST_F(EnteringANewSheet, NamesTheCatalogueCannotHoldAreRefused) {
    form.press(Control::Button19);
    window.setText(Control::Edit15, "pp.1111");
    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Thdat.txt"), "");
    window.setText(Control::Edit15, "pp1111");
    form.press(Control::Button13);
    const std::string start = folder.read("Thdat.txt");

    window.setText(Control::Edit18, "T1.5");
    EXPECT_EQ(form.press(Control::Button14), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages().back(),
              "Недопустимое имя пункта \"T1.5\": в имени не более 8 знаков — буквы, цифры, \"-\" "
              "и \"_\"");
    EXPECT_EQ(folder.read("Thdat.txt"), start);
    EXPECT_TRUE(window.isEnabled(Control::Button14));
    station("T1", "232 31 48", "68.781");

    window.setText(Control::Edit23, "pp 5555");
    EXPECT_EQ(form.press(Control::Button15), ClickOutcome::Stopped);
    EXPECT_TRUE(window.isEnabled(Control::Button15));
}

TEST_F(EnteringANewSheet, AnExistingSheetIsReplacedOnlyAfterYes) {
    folder.write("Thdat.txt", "old");
    window.answerNext(false);
    EXPECT_EQ(form.press(Control::Button19), ClickOutcome::Stopped);
    ASSERT_EQ(window.shown().size(), 1u);
    EXPECT_EQ(window.shown()[0].title, "Создание нового файла Thdat.txt");
    EXPECT_EQ(window.shown()[0].text, "В каталоге уже есть файл Thdat.txt Перезаписать?");
    EXPECT_EQ(folder.read("Thdat.txt"), "old");
    expectEnabled(StartControls, false);
    expectEnabled(SheetReaders, true);

    window.answerNext(true);
    EXPECT_EQ(form.press(Control::Button19), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Thdat.txt"), "");
    expectEnabled(StartControls, true);

    // Whatever was written since, the start of the traverse replaces it.
    folder.write("Thdat.txt", "written in between\r\n");
    form.press(Control::Button13);
    EXPECT_EQ(folder.read("Thdat.txt").rfind("pp2222\r\n", 0), 0u);
}

TEST_F(EnteringANewSheet, AFailedWriteLeavesTheEnablingAsItWas) {
    form.press(Control::Button19);
    std::filesystem::remove(folder / "Thdat.txt");
    std::filesystem::create_directory(folder / "Thdat.txt");  // cannot be replaced by a file
    EXPECT_EQ(form.press(Control::Button13), ClickOutcome::Failed);
    EXPECT_EQ(window.errors().size(), 1u);
    expectEnabled(StartControls, true);
    expectEnabled(StationControls, false);
    EXPECT_TRUE(window.isEnabled(Control::Button19));
}

}  // namespace
}  // namespace pelgor

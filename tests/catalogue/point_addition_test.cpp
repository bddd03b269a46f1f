/*
 * Checks adding a point to Obcat.txt from the form, and the reading of numbers typed into its
 * fields. A test fills Edit1 to Edit4 (name, X, Y, H), presses Button4 and compares the outcome,
 * the messages and the file's bytes. Blank fields and unreadable numbers, duplicate or unfit names
 * and unreadable catalogues are refused with the file left as it was. After a successful addition
 * an existing catalogue is normalized and recounted, while a missing one is created with just the
 * new point; Memo1 then shows the result.
 */
#include "catalogue/point_addition.hpp"

#include <gtest/gtest.h>

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "form/entry_number.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

const std::string FieldsMessage = "Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z";

class AddingAPoint : public testing::FormFixture {
  protected:
    // The form has its working folder before a test body starts; the tests write Obcat.txt there
    // afterwards, or leave it out on purpose.
    AddingAPoint() { chooseFolder(); }

    // Types into a field the way the user does: the text, then its change
    // handler.
    void type(Control field, const std::string& text) {
        // Setting the text comes first, because the handler run by the click looks at what the
        // fields hold by then.
        window.setText(field, text);
        form.click(field);
    }

    void typePoint(const std::string& name, const std::string& x, const std::string& y,
                   const std::string& h) {
        type(Control::Edit1, name);
        type(Control::Edit2, x);
        type(Control::Edit3, y);
        type(Control::Edit4, h);
    }

    // The file is already in the normalized layout, so tests can build the expected bytes from it
    // by changing the count and appending a line.
    void writeExampleCatalogue() {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    }
};

// Edit3 is filled last, out of order, to show that the button waits for all four fields and not
// for the last one on the form. Emptying a field later does not disable it again, so the command
// has to check the fields itself.
TEST_F(AddingAPoint, FourFilledFieldsEnableTheCommandForGood) {
    EXPECT_FALSE(window.isEnabled(Control::Button4));
    type(Control::Edit1, "pp1");
    type(Control::Edit2, "1");
    type(Control::Edit4, "3");
    EXPECT_FALSE(window.isEnabled(Control::Button4));
    type(Control::Edit3, "2");
    EXPECT_TRUE(window.isEnabled(Control::Button4));
    type(Control::Edit2, "");
    EXPECT_TRUE(window.isEnabled(Control::Button4));
}

// A blank is text enough for the change handler, but the command treats such a field as empty and
// stops with the fields message.
TEST_F(AddingAPoint, BlankOnlyFieldsEnableTheCommandButAddNothing) {
    writeExampleCatalogue();
    typePoint(" ", " ", " ", " ");
    ASSERT_TRUE(window.isEnabled(Control::Button4));
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(), std::vector<std::string>{FieldsMessage});
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
}

TEST_F(AddingAPoint, WithoutACatalogueANewOneIsCreatedAndNotNormalized) {
    typePoint("All", "588240", "2254100", "322.5");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);

    // A new catalogue has its own layout: the numbers take 14, 14 and 10 bytes after the name and
    // the count takes 4. The normalized layout has 11, 12 and 9, and a count of 6. Running the
    // normalization here would change these bytes.
    const std::string line = "     All    588240.000   2254100.000   322.500";
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"В каталоге нет файла Obcat.txt, будет создан новый"});
    EXPECT_EQ(folder.read("Obcat.txt"), "   1\r\n" + line + "\r\n");
    EXPECT_EQ(window.paneLines(Control::Memo1),
              (std::vector<std::string>{"   1", line, "", "- Всего пунктов: 1"}));
    EXPECT_FALSE(folder.has("obcat.bak"));
    // Deletion stays disabled on this path; an addition to an existing catalogue enables it, as
    // the next test shows.
    EXPECT_FALSE(window.isEnabled(Control::Button5));
}

TEST_F(AddingAPoint, ANewPointIsAppendedAndTheCatalogueNormalized) {
    writeExampleCatalogue();
    typePoint("all", "593718.95", "2324953.47", " 12 ");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);

    std::string expected = testing::readTestData("example/Obcat.normal.txt");
    // The count field is the first 6 bytes; the example's seven points become eight. The blanks
    // around 12 in the last field are dropped before it is written as 12.000.
    expected.replace(0, 6, "     8");
    expected += "     all 593718.950 2324953.470   12.000\r\n";
    EXPECT_EQ(folder.read("Obcat.txt"), expected);
    EXPECT_TRUE(window.shown().empty());
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 8");
    EXPECT_TRUE(window.isEnabled(Control::Button5));
    EXPECT_EQ(window.text(Control::Edit1), "all");  // the fields keep their texts
}

// The duplicate check reads the first 8 bytes of each line after line 1.
TEST_F(AddingAPoint, TheDuplicateCheckComparesTheFirstEightBytes) {
    struct Case {
        const char* name;
        std::string catalogueLine;
        std::string newName;
        bool duplicate;
    };
    // The new name is compared as it would be stored, right-aligned in 8 bytes. LongName12 is cut
    // to LongName and matches, while an unaligned line starts with "pp1 1 2 ", which differs from
    // five blanks and pp1, so that point is added.
    const Case cases[] = {
        {"right_aligned_name", "     All 1 2 3", "All", true},
        {"case_differs", "     All 1 2 3", "all", false},
        {"longer_name_cut_at_eight", "LongName12 1 2 3", "LongName", true},
        {"short_name_not_aligned", "pp1 1 2 3", "pp1", false},
        {"count_line_is_skipped", "     All 1 2 3", "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string catalogue = "1\r\n" + c.catalogueLine + "\r\n";
        // Written anew for each case, since a successful addition has rewritten the file of the
        // case before.
        folder.write("Obcat.txt", catalogue);
        window.clearShown();
        typePoint(c.newName, "5", "6", "7");
        const ClickOutcome outcome = form.press(Control::Button4);
        if (c.duplicate) {
            EXPECT_EQ(outcome, ClickOutcome::Stopped);
            EXPECT_EQ(window.messages(),
                      std::vector<std::string>{"В файле Obcat.txt уже есть точка с именем: " +
                                               c.newName});
            EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
        } else {
            EXPECT_EQ(outcome, ClickOutcome::Completed);
            // In the normalized layout 5.000 is padded to 11 bytes, 6.000 to 12 and 7.000 to 9.
            // Just the end of the file is compared, because the lines above differ from case to
            // case.
            const std::string added =
                rightAligned(c.newName, 8) + "      5.000       6.000    7.000\r\n";
            EXPECT_TRUE(folder.read("Obcat.txt").ends_with(added)) << folder.read("Obcat.txt");
        }
    }
}

// A name the catalogue cannot hold, or a catalogue in another encoding, is
// refused before any byte is written.
TEST_F(AddingAPoint, ANameTheCatalogueCannotHoldIsRefusedBeforeWriting) {
    writeExampleCatalogue();
    const std::string catalogue = folder.read("Obcat.txt");
    // NineChars is one byte over the field and is refused, not cut. The last name is 6 bytes long,
    // so its length is fine, but \xDB opens a two-byte UTF-8 sequence and \xD0 cannot continue it.
    for (const char* name : {"a;b", "a/b", "a\nb", "a\tb", "NineChars", "p.1", "Ре\xDB\xD0"}) {
        SCOPED_TRACE(name);
        window.clearShown();
        typePoint(name, "5", "6", "7");
        EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Stopped);
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_EQ(window.messages()[0].rfind("Недопустимое имя пункта", 0), 0u);
        EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
    }
    // A byte order mark and "1\r\n" in UTF-16, 2 + 6 = 8 bytes. The length is given because the
    // text holds zero bytes, at which a plain C string would end. The literal is split after \xFE,
    // or the digit 1 would be read as part of that escape.
    const std::string utf16(
        "\xFF\xFE"
        "1\0\r\0\n\0",
        8);
    folder.write("Obcat.txt", utf16);
    window.clearShown();
    typePoint("pp9", "5", "6", "7");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Obcat.txt"), utf16);
    ASSERT_EQ(window.messages().size(), 1u);
    EXPECT_NE(window.messages()[0].find("UTF-8"), std::string::npos) << window.messages()[0];
}

// A Cyrillic name longer than 8 bytes is stored cut: the user is told the
// stored form, and the duplicate check looks at it.
TEST_F(AddingAPoint, ALongCyrillicNameIsCheckedAsItWillBeStored) {
    writeExampleCatalogue();
    // Five Cyrillic letters of 2 bytes and two digits make 12 bytes; the 8 that fit hold four
    // whole letters, Репе.
    typePoint("Репер12", "5", "6", "7");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"Имя пункта \"Репер12\" длиннее 8 байт и будет записано в "
                                       "каталог как \"Репе\""});
    const std::string catalogue = folder.read("Obcat.txt");
    window.clearShown();
    // Репер13 differs from the first name beyond the cut, so it is stored as Репе too and is
    // refused. The other three fields still hold their numbers.
    type(Control::Edit1, "Репер13");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Stopped);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"В файле Obcat.txt уже есть точка с именем: Репе"});
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
}

// A point in the count line's place counts for the duplicate check, and the
// normalization after the addition keeps it.
TEST_F(AddingAPoint, APointInTheCountLinesPlaceIsChecked) {
    folder.write("Obcat.txt", "pp1 1 2 3\r\n");
    typePoint("pp1", "5", "6", "7");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Obcat.txt"), "pp1 1 2 3\r\n");
    type(Control::Edit1, "pp2");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"),
              "     2\r\n     pp1      1.000       2.000    3.000\r\n"
              "     pp2      5.000       6.000    7.000\r\n");
}

// A catalogue the normalization would refuse is refused before the point is
// appended: it stays as it was.
TEST_F(AddingAPoint, ARejectedCatalogueIsLeftAsItWas) {
    const std::string catalogue = "1\r\nbad.name 1 2 3\r\n";
    folder.write("Obcat.txt", catalogue);
    typePoint("pp1", "1", "2", "3");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Stopped);
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"Проверить структуру, строка 2:\nbad.name 1 2 3"});
}

TEST_F(AddingAPoint, ACatalogueWithoutAFinalLineBreakKeepsBothPointsApart) {
    // Without a line break put in first, the new point would run on from the 3 of the last line
    // and both points would be lost as separate lines.
    folder.write("Obcat.txt", "1\r\nAll 1 2 3");
    typePoint("pp1", "4", "5", "6");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"),
              "     2\r\n"
              "     All      1.000       2.000    3.000\r\n"
              "     pp1      4.000       5.000    6.000\r\n");
}

// An empty file has no count line yet: the new point must not become it.
TEST_F(AddingAPoint, AnEmptyCatalogueKeepsTheNewPoint) {
    // An empty file is not treated as a missing one: the result has the normalized 6-byte count
    // and narrower columns, not the layout of a newly created catalogue.
    folder.write("Obcat.txt", "");
    typePoint("pp1", "4", "5", "6");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Obcat.txt"), "     1\r\n     pp1      4.000       5.000    6.000\r\n");
}

TEST_F(AddingAPoint, TheReminderShowsForTheMarkerAndAnEmptyPaneIsNoMarker) {
    writeExampleCatalogue();
    typePoint("pp1", "1", "2", "3");
    // An empty pane has no first line to compare with the marker, and the addition must still go
    // through without a message.
    window.setPaneLines(Control::Memo1, {});
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);
    EXPECT_TRUE(window.shown().empty());

    // The marker is recognized with a blank before it and a tab after it. The reminder does not
    // stop the addition: the point is added, and the pane is filled again with a total of 7 + 2 =
    // 9.
    window.setPaneLines(Control::Memo1, {" ПЛУЗ\t", "other"});
    type(Control::Edit1, "pp2");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Completed);
    EXPECT_EQ(window.messages(),
              std::vector<std::string>{"Для начала работы с программой необходимо выполнить "
                                       "\"Читать из файла Obcat.txt\" и \"Упорядочить файл "
                                       "Obcat.txt\""});
    EXPECT_EQ(window.paneLines(Control::Memo1).back(), "- Всего пунктов: 9");
}

TEST_F(AddingAPoint, ANumberThatIsNotOneStopsBeforeAnyFileIsTouched) {
    // A blank inside a number is not skipped, so "2 324" is not read as 2324. The outcome is
    // Failed and the text goes to errors(), whereas the refusals above are Stopped and use
    // messages().
    typePoint("pp1", "1", "2 324", "3");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Failed);
    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(window.errors()[0].find("в поле \"Y, м\""), std::string::npos);
    EXPECT_NE(window.errors()[0].find("\"2 324\""), std::string::npos);
    EXPECT_FALSE(folder.has("Obcat.txt"));  // the new-catalogue path was not reached

    writeExampleCatalogue();
    // The button is still enabled from typePoint, so the texts are set without their change
    // handlers. With Y mended, the check gets as far as H.
    window.setText(Control::Edit3, "2");
    window.setText(Control::Edit4, "1,2,3");
    EXPECT_EQ(form.press(Control::Button4), ClickOutcome::Failed);
    // The errors are not cleared between the two presses, so the newest one is taken from the
    // back.
    EXPECT_NE(window.errors().back().find("в поле \"H, м\""), std::string::npos);
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_FALSE(folder.has("obcat.bak"));
}

// Entry fields read the regional decimal separator and a point alike, so that
// "593718.95" works under regional settings with a decimal comma.
TEST(EntryNumbers, TheRegionalSeparatorAndAPointAreBothAccepted) {
    struct Case {
        const char* text;
        char separator;
        // No value means that the text must be refused.
        std::optional<double> value;
    };
    // Blanks around the number are dropped, but text after it, as in "12 м", is refused. Under a
    // decimal comma "1.2,3" has two decimal separators, since the point counts as one as well, and
    // is refused like "1,2,3".
    const Case cases[] = {
        {"593718,95", ',', 593718.95}, {"593718.95", ',', 593718.95}, {" -0,5 ", ',', -0.5},
        {"593718.95", '.', 593718.95}, {"1,2,3", ',', std::nullopt},  {"1.2,3", ',', std::nullopt},
        {"", ',', std::nullopt},       {"12 м", ',', std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseEntryNumber(c.text, c.separator), c.value);
    }
}

}  // namespace
}  // namespace pelgor

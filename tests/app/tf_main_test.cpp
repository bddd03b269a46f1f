/*
 * Drives one TfMain window, through its scripted subclass, and checks what the user would see:
 * control geometry, availability, tab order, pane contents, messages and errors. Most tests share
 * a fixture that shows a new window with its default commands and either sets the session's
 * working directory or queues a file pick before clicking. The design table behind formDesign()
 * and designOf() supplies the expected values, so the checks follow the table rather than repeat
 * it. The wiring tests at the end build their own windows with substitute handler tables, which
 * separates "the right handler ran" from what the real commands do. Tests that look at the focus
 * must activate the window first.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <tuple>

#include "app/help_texts.hpp"
#include "app/large_text_view.hpp"
#include "app/report_header_panel.hpp"
#include "app/text_pane.hpp"
#include "core/errors.hpp"
#include "scripted_tf_main.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor::testing {
namespace {

using enum Control;

// The length is passed explicitly because a string_view need not end in a null character. Decoding
// as UTF-8 keeps the Cyrillic captions intact.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A control designed with width 0 gives an empty rectangle whose top left corner is still valid;
// the geometry test uses just that corner in such a case.
QRect designRect(Control control) {
    const Geometry& g = designOf(control).geometry;
    return {g.left, g.top, g.width, g.height};
}

// The cast gives null for a control that is not a button, and callers click the result without
// checking, so pass button controls only. QAbstractButton::click() does nothing on a disabled
// button, which the wiring test relies on.
QAbstractButton* button(const TfMain& window, Control control) {
    return qobject_cast<QAbstractButton*>(window.widget(control));
}

// The window as the user first sees it.
class TfMainTest : public ::testing::Test {
  protected:
    // Waits until the window is exposed so that geometry and childAt() are read from a laid-out
    // window. EXPECT is used because ASSERT contains a return statement that a constructor cannot
    // take. The window is not activated here; tests that need the keyboard focus do that
    // themselves.
    TfMainTest() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // GoogleTest builds a new fixture for each test, so text, enabled state, messages and errors
    // left by one test do not reach the next.
    ScriptedTfMain window;
};

TEST_F(TfMainTest, BuildsEveryControlOfTheFormWithItsNamePlaceAndText) {
    EXPECT_EQ(window.windowTitle(), qt(WindowCaption));
    EXPECT_EQ(window.size(), QSize(ClientWidth, ClientHeight));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it";

    for (const ControlDesign& design : formDesign()) {
        SCOPED_TRACE(std::string(controlName(design.control)));
        // Looking the widget up by object name and comparing it with window.widget() ties the two
        // ways of finding a control together: a wrong name or a wrong table entry both fail here.
        QWidget* widget = window.findChild<QWidget*>(qt(controlName(design.control)));
        ASSERT_EQ(widget, window.widget(design.control));
        if (design.control == Label34) {
            continue;  // fills the status panel, checked below
        }
        // Position is checked in three ways: header controls may move a little, controls without a
        // designed width size themselves to their caption, and the rest must match the design
        // exactly.
        if (isOnReportHeader(design.control)) {
            // Fitted to the font by a few pixels at most; checked below.
            const QRect designed = designRect(design.control);
            // The Manhattan length adds the horizontal and vertical shifts, so 5 pixels right and
            // 7 down make 12 and still pass, while 6 and 7 make 13 and fail.
            EXPECT_LE((widget->pos() - designed.topLeft()).manhattanLength(), 12);
        } else if (design.geometry.width == 0) {
            EXPECT_EQ(widget->pos(), designRect(design.control).topLeft());
            // With no designed width, only the left top corner is fixed; the width has to be at
            // least what the widget itself asks for to show its text.
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << "caption cut";
        } else {
            EXPECT_EQ(widget->geometry(), designRect(design.control));
        }
        EXPECT_EQ(window.text(design.control), design.text);
    }
}

// The buttons added beside the form's own controls sit in free space: none
// covers a control of the form or another added button.
TEST_F(TfMainTest, AddedButtonsCoverNothing) {
    const QStringList added{QStringLiteral("SketchButton"), QStringLiteral("HelpButton"),
                            QStringLiteral("GsiImportButton"), QStringLiteral("SystemButton")};
    // Starts with the form's own controls and grows by each added button once it is checked, so
    // the added buttons are also compared with one another.
    std::vector<std::pair<QString, QRect>> taken;
    for (const ControlDesign& design : formDesign()) {
        QWidget* widget = window.widget(design.control);
        // Label34 is left out because its geometry is relative to Panel1, its parent, and cannot
        // be compared with rectangles in the window's coordinates. Panel1 itself stays in the list
        // and stands for that area.
        if (!widget->isHidden() && design.control != Label34) {
            taken.emplace_back(qt(controlName(design.control)), widget->geometry());
        }
    }
    for (const QString& name : added) {
        auto* button = window.findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name.toStdString();
        for (const auto& [other, rect] : taken) {
            // QRect::intersects() needs at least one shared pixel, so a button may touch its
            // neighbour edge to edge: x from 0 to 9 beside x from 10 onwards passes.
            EXPECT_FALSE(button->geometry().intersects(rect))
                << name.toStdString() << " covers " << other.toStdString();
        }
        taken.emplace_back(name, button->geometry());
    }
}

TEST_F(TfMainTest, StatusLineFillsThePanelDockedAtTheBottom) {
    const QRect panel = window.widget(Panel1)->geometry();
    EXPECT_EQ(panel, QRect(0, ClientHeight - 26, ClientWidth, 26));
    QWidget* status = window.widget(Label34);
    EXPECT_EQ(status->parentWidget(), window.widget(Panel1));
    // It fills the panel but for "Ведомость высот…" and "Рабочий каталог…"
    // at its right end.
    const QWidget* folder = window.findChild<QWidget*>(QStringLiteral("WorkingFolderButton"));
    const QWidget* heights = window.findChild<QWidget*>(QStringLiteral("HeightSheetButton"));
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(heights, nullptr);
    EXPECT_EQ(folder->parentWidget(), window.widget(Panel1));
    // All three widgets have the same parent, which is what makes their x positions and widths
    // comparable in the checks that follow.
    EXPECT_EQ(heights->parentWidget(), window.widget(Panel1));
    // (the layout's margins and a gap between each two of them)
    EXPECT_GE(status->width() + heights->width() + folder->width(), panel.width() - 30);
    // Together with the next check this fixes the order from left to right: status text, height
    // sheet button, folder button.
    EXPECT_GE(heights->x(), status->geometry().right());
    EXPECT_GE(folder->x(), heights->geometry().right());
    EXPECT_EQ(window.text(Label34), "Рабочий каталог: (не выбран)");
}

TEST_F(TfMainTest, StartsWithOnlyTheCommandsThatNeedNoFolderAvailable) {
    for (const ControlDesign& design : formDesign()) {
        SCOPED_TRACE(std::string(controlName(design.control)));
        const Control c = design.control;
        switch (design.kind) {
            case ControlKind::Button:
            case ControlKind::CloseButton:
                // Compares for equality instead of testing only the four listed buttons, so an
                // extra button that starts enabled fails just as a listed one that starts
                // disabled.
                EXPECT_EQ(window.isEnabled(c),
                          c == Button1 || c == Button2 || c == Button10 || c == BitBtn1);
                break;
            case ControlKind::Edit:
                // Relies on the order of the Control enumerators: Edit14 to Edit23 start disabled,
                // while Edit13 and Edit24 on either side are enabled. Being covered by the listing
                // does not count as disabled, so Edit6 is expected to be enabled here.
                EXPECT_EQ(window.isEnabled(c), c < Edit14 || c > Edit23);
                break;
            case ControlKind::CheckBox:  // in the new-sheet panel
                EXPECT_FALSE(window.isEnabled(c));
                break;
            default:
                EXPECT_TRUE(window.isEnabled(c));
        }
    }
}

TEST_F(TfMainTest, EntryFieldsTakeTheirLengthLimitAndAlignment) {
    for (const ControlDesign& design : formDesign()) {
        if (design.kind != ControlKind::Edit) {
            continue;
        }
        SCOPED_TRACE(std::string(controlName(design.control)));
        auto* edit = qobject_cast<QLineEdit*>(window.widget(design.control));
        ASSERT_NE(edit, nullptr);
        // A design length of 0 means no limit of its own, and the field then keeps 32767, the
        // default of QLineEdit.
        EXPECT_EQ(edit->maxLength(), design.maxLength > 0 ? design.maxLength : 32767);
        // The mask drops the vertical bits, since a QLineEdit's alignment normally carries a
        // vertical flag that would spoil the comparison.
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask,
                  design.alignment == Alignment::Right ? Qt::AlignRight : Qt::AlignLeft);
    }
    auto* name = qobject_cast<QLineEdit*>(window.widget(Edit1));
    // Ten letters are typed and the last two are dropped, which shows the limit of eight at work
    // on real key events and not just as a property.
    QTest::keyClicks(name, "ABCDEFGHIJ");
    EXPECT_EQ(window.text(Edit1), "ABCDEFGH");
}

TEST_F(TfMainTest, PanesAreReadOnlyMonospaceWithBothScrollBarsAndTheirWrap) {
    for (Control memo : {Memo1, Memo2, Memo3}) {
        SCOPED_TRACE(std::string(controlName(memo)));
        LargeTextView* view = window.pane(memo)->view();
        EXPECT_TRUE(window.isPaneReadOnly(memo));
        EXPECT_EQ(view->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(view->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // Only Memo1 keeps its lines unwrapped; the other two panes wrap.
        EXPECT_EQ(view->wordWrap(), memo != Memo1);
        // QFontInfo describes the font that was actually matched, not the one requested, so a
        // substitute of another size or with proportional letters is noticed.
        EXPECT_EQ(QFontInfo(view->font()).pixelSize(), PaneFontPixelHeight);
        EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
        EXPECT_EQ(window.paneLines(memo), initialPaneLines(memo));
    }
}

TEST_F(TfMainTest, HeaderLayoutUncoversTheReportHeaderPanelUnderTheListing) {
    // Both points are taken while the listing covers the panel and are reused after each layout
    // change, so the same spot is probed each time.
    const QPoint objectField = window.widget(Edit6)->geometry().center();
    const QPoint reportTitle = window.widget(Label9)->geometry().center();
    // childAt() returns the deepest widget under the point, which may be an inner part of a pane.
    // Climbing to the child that shares Memo3's parent makes the result comparable with
    // window.widget(). The result is null when nothing lies there.
    const auto onTop = [&](QPoint point) {
        QWidget* child = window.childAt(point);
        while (child != nullptr && child->parentWidget() != window.widget(Memo3)->parentWidget()) {
            child = child->parentWidget();
        }
        return child;
    };
    EXPECT_EQ(onTop(objectField), window.widget(Memo3));
    EXPECT_EQ(onTop(reportTitle), window.widget(Label6));

    window.setListingLayout(ListingLayout::Header);
    // The listing moves down to make room, and its title sits right above it: top 205 plus height
    // 15 gives 220, the new top of Memo3.
    EXPECT_EQ(window.widget(Memo3)->geometry(), QRect(528, 220, 779, 240));
    EXPECT_EQ(window.widget(Label6)->geometry(), QRect(526, 205, 789, 15));
    EXPECT_EQ(onTop(objectField), window.widget(Edit6));
    EXPECT_EQ(onTop(reportTitle), window.widget(Label9));
    EXPECT_EQ(onTop(window.widget(Button11)->geometry().center()), window.widget(Button11));

    window.setListingLayout(ListingLayout::Listing);
    // Going back must restore the designed rectangles exactly, so that switching layouts
    // repeatedly does not let the controls drift.
    EXPECT_EQ(window.widget(Memo3)->geometry(), designRect(Memo3));
    EXPECT_EQ(window.widget(Label6)->geometry(), designRect(Label6));
    EXPECT_EQ(onTop(objectField), window.widget(Memo3));
}

// Each caption of the header shows its whole text and ends before its field;
// no field runs into another or under the listing's titles once uncovered.
TEST_F(TfMainTest, TheReportHeaderFitsItsTextsWithoutOverlaps) {
    window.setListingLayout(ListingLayout::Header);
    const QRect titles = window.widget(Label6)->geometry();
    // Holds the fields of the pairs already visited, so each new caption and field is compared
    // with those before it; the caption's distance from its own field is checked separately.
    std::vector<QRect> fields;
    for (const HeaderCaption& pair : reportHeaderCaptions()) {
        SCOPED_TRACE(std::string(controlName(pair.label)));
        auto* label = qobject_cast<QLabel*>(window.widget(pair.label));
        const QRect caption = label->geometry();
        const QRect field = window.widget(pair.field)->geometry();
        EXPECT_GE(caption.width(), label->fontMetrics().horizontalAdvance(label->text()));
        // QRect::right() is the last column inside the rectangle, so at least one column stays
        // blank: for a field starting at 100 the caption may end at 98 but not at 99.
        EXPECT_LT(caption.right(), field.left() - 1) << "touches its field";
        for (const QRect& other : fields) {
            EXPECT_FALSE(caption.intersects(other));
            EXPECT_FALSE(field.intersects(other));
        }
        EXPECT_FALSE(field.intersects(titles));
        // The field has to be taller than a line of the label's font, which leaves some room
        // around the text.
        EXPECT_GT(field.height(), label->fontMetrics().height());
        fields.push_back(field);
    }
    for (Control title : {Label9, Label10}) {
        auto* label = qobject_cast<QLabel*>(window.widget(title));
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
    }
}

TEST_F(TfMainTest, ClickingReadCatalogueShowsTheCatalogueOfTheWorkingDirectory) {
    TempFolder folder;
    folder.write("Obcat.txt",
                 "     2\r\n     All 588240.000 2254100.000  325.000\r\nBazaKZM0 x\r\n");
    // Setting the folder directly lets the command run without a file pick; none is queued in this
    // test.
    window.form.session.WorkingDirectory = folder.path().string();

    button(window, Button1)->click();

    // The carriage returns are stripped, and the line break at the end of the file adds no empty
    // fourth line.
    EXPECT_EQ(window.paneLines(Memo1),
              (std::vector<std::string>{"     2", "     All 588240.000 2254100.000  325.000",
                                        "BazaKZM0 x"}));
    EXPECT_TRUE(window.messages.empty());
    EXPECT_EQ(window.pane(Memo1)->view()->firstVisibleLine(), 0);
}

TEST_F(TfMainTest, ClickingReadCatalogueWithoutTheFileSaysSoAndKeepsThePane) {
    TempFolder folder;
    window.form.session.WorkingDirectory = folder.path().string();

    button(window, Button1)->click();

    // A missing file is reported as a plain message, not through the error box, and the pane keeps
    // its starting text instead of being emptied.
    EXPECT_EQ(window.messages, std::vector<std::string>{"В каталоге нет файла Obcat.txt"});
    EXPECT_EQ(window.paneLines(Memo1), initialPaneLines(Memo1));
}

// The read commands show whatever the file holds: text in another encoding
// appears with replacement marks, and a file of one 100 MB line shows its
// start at once; nothing is refused and nothing is written.
TEST_F(TfMainTest, ReadCommandsShowFilesOfAnyKind) {
    TempFolder folder;
    window.form.session.WorkingDirectory = folder.path().string();
    // 100 << 20 is 104,857,600 characters without a single line break.
    const std::string hugeLine(std::size_t(100) << 20, '7');
    // The UTF-16 sample needs its length, 8, because it contains null bytes at which a plain
    // literal would end. It is split after \xFE because the hex escape would otherwise take in the
    // following digit 7.
    const std::string files[] = {
        std::string("\xFF\xFE"
                    "7\0\r\0\n\0",
                    8),                   // UTF-16
        "     All \xC1\xE0\xE7\xE0\r\n",  // Windows-1251
        "\xEF\xBB\xBFpp2222\rpp1111\r",   // byte-order mark, lone CR
        hugeLine,
    };
    for (const std::string& bytes : files) {
        for (auto [command, pane, name] :
             {std::tuple{Button1, Memo1, "Obcat.txt"}, std::tuple{Button2, Memo2, "Thdat.txt"}}) {
            folder.write(name, bytes);
            button(window, command)->click();
            // grab() paints the pane into a pixmap at once, so drawing the unusual text is
            // exercised too, not only loading it.
            window.widget(pane)->grab();
            EXPECT_FALSE(window.paneLines(pane).empty());
            // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 100 MB
            // each.
            EXPECT_TRUE(folder.read(name) == bytes);
        }
    }
    EXPECT_TRUE(window.messages.empty());
    EXPECT_TRUE(window.errors.empty());
    // The huge line is the last sample, so it is still in the pane here, and the pane must hold
    // all of it however little the view draws.
    EXPECT_EQ(window.paneLines(Memo1), std::vector<std::string>{hugeLine});
}

TEST_F(TfMainTest, TheFirstReadChoosesTheFolderAndUnlocksTheSessionCommands) {
    // The current path belongs to the whole process. It is put back right after the click, before
    // an assertion can end the test early and leave later tests in a folder that is about to go.
    const auto before = std::filesystem::current_path();
    TempFolder folder;
    folder.write("Thdat.txt", "pp2222\r\n");
    // The pick is a file, and the folder that contains it becomes the session's working directory.
    window.picks.push_back(folder / "Thdat.txt");

    button(window, Button2)->click();
    std::filesystem::current_path(before);

    EXPECT_EQ(window.text(Label34), "Рабочий каталог: " + folder.path().string());
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0],
              "Рабочий каталог сеанса:\n" + folder.path().string() + "\n\nThdat.txt\n");
    // These five buttons are disabled in a new window, as the start-up test shows, so being
    // enabled now is the effect of choosing the folder.
    for (Control c : {Button3, Button7, Button8, Button11, Button19}) {
        EXPECT_TRUE(window.isEnabled(c)) << controlName(c);
    }
    // The same click goes on to load the picked file, so no second click is needed after the
    // folder is chosen.
    EXPECT_EQ(window.paneLines(Memo2), std::vector<std::string>{"pp2222"});
}

// A field the user typed wrongly is named by the caption the user reads
// beside it, not by the form's name of the control.
TEST_F(TfMainTest, ConversionErrorsNameTheFieldByItsCaption) {
    TempFolder folder;
    folder.write("Obcat.txt", readTestData("example/Obcat.typed.txt"));
    folder.write("Thdat.txt", readTestData("example/Thdat.typed.txt"));
    window.form.session.WorkingDirectory = folder.path().string();

    window.setText(Edit1, "A");
    window.setText(Edit2, "1");
    window.setText(Edit3, "2");
    window.setText(Edit4, "x");
    button(window, Button4)->click();
    // Edit4 gets a valid number again before Button3 is tried. Each click below meets one bad
    // field, so each adds exactly one entry to the errors.
    window.setText(Edit4, "3");
    window.setText(Edit26, "0,1,");
    // Setting the working directory directly does not unlock the session commands, and a click on
    // a disabled button would be ignored.
    window.setEnabled(Button3, true);
    button(window, Button3)->click();
    // Edit26 has to convert now, or the second click could stop at it again and never name Edit24.
    window.setText(Edit26, "0.10");
    window.setText(Edit24, "abc");
    button(window, Button3)->click();

    EXPECT_EQ(window.errors,
              (std::vector<std::string>{
                  "Ошибка преобразования: текст \"x\" в поле \"H, м\" не является числом\n"
                  "введите число, например 205.321",
                  "Ошибка преобразования: текст \"0,1,\" в поле \"fабс., м <=\" не является "
                  "числом\nвведите число, например 20 или 0.10",
                  "Ошибка преобразования: текст \"abc\" в поле \"Допуски: mb, сек <=\" не "
                  "является числом\nвведите число, например 20 или 0.10"}));
}

// The controls the Tab key visits from Button1 round to Button1 again.
std::vector<std::string> tabCycle(TfMain& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    window.focus(Button1);
    std::vector<std::string> visited;
    for (int i = 0; i < ControlCount; ++i) {
        QWidget* focused = QApplication::focusWidget();
        QWidget* named = focused;
        // Inside a pane the focus can be on an inner widget without a name, so the nearest named
        // ancestor is recorded; "?" marks a place where there is none.
        while (named != nullptr && named->objectName().isEmpty()) {
            named = named->parentWidget();
        }
        visited.push_back(named != nullptr ? named->objectName().toStdString() : "?");
        QTest::keyClick(focused, Qt::Key_Tab);
        if (QApplication::focusWidget() == window.widget(Button1)) {
            break;
        }
    }
    return visited;
}

// The controls of the form's tab order that Tab should reach: the available
// ones, less the report header while the listing covers it.
std::vector<std::string> reachable(const TfMain& window, bool headerOpen) {
    std::vector<std::string> controls;
    for (Control c : tabOrder()) {
        if (window.isEnabled(c) && (headerOpen || !isOnReportHeader(c))) {
            controls.emplace_back(controlName(c));
        }
    }
    return controls;
}

TEST_F(TfMainTest, TabVisitsTheAvailableControlsInTheFormsOrder) {
    window.setEnabled(Button11, true);  // as once a folder is chosen
    EXPECT_EQ(tabCycle(window), reachable(window, false));

    window.setPaneReadOnly(Memo2, false);  // the editor takes the pane's place
    EXPECT_EQ(tabCycle(window), reachable(window, false));

    window.setListingLayout(ListingLayout::Header);
    const auto open = reachable(window, true);
    EXPECT_EQ(tabCycle(window), open);
    // These two checks guard the expected list itself: if reachable() wrongly left out the header,
    // both lists could agree and the comparison would prove nothing.
    EXPECT_NE(std::find(open.begin(), open.end(), "Edit6"), open.end());
    EXPECT_NE(std::find(open.begin(), open.end(), "Button11"), open.end());

    window.setListingLayout(ListingLayout::Listing);
    EXPECT_EQ(tabCycle(window), reachable(window, false));
}

// Typing goes nowhere near a covered header field: neither by Tab from the
// field before it nor when the panel closes under the focus.
TEST_F(TfMainTest, TheCoveredReportHeaderTakesNoTyping) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.focus(Edit5);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab from Edit5 passes over the covered header controls and lands on Button10.
    EXPECT_EQ(QApplication::focusWidget(), window.widget(Button10));

    window.setListingLayout(ListingLayout::Header);
    window.focus(Edit6);
    ASSERT_EQ(QApplication::focusWidget(), window.widget(Edit6));
    window.setListingLayout(ListingLayout::Listing);
    EXPECT_EQ(QApplication::focusWidget(), window.pane(Memo3)->view());
    // The keys go to the listing, which now has the focus, and Edit6 must still hold its designed
    // text.
    QTest::keyClicks(QApplication::focusWidget(), "ZZZ");
    EXPECT_EQ(window.text(Edit6), designOf(Edit6).text);
    // Asking for the focus directly must fail as well while the field is covered.
    window.focus(Edit6);
    EXPECT_NE(QApplication::focusWidget(), window.widget(Edit6));
}

TEST_F(TfMainTest, ExitButtonClosesTheWindow) {
    button(window, BitBtn1)->click();
    EXPECT_FALSE(window.isVisible());
}

// A handler table that records which control's handler ran.
std::vector<Control>& handled() {
    static std::vector<Control> controls;
    return controls;
}

// A handler receives only the form, not the control that triggered it. Making the control a
// template argument gives each table entry a function of its own that knows which one it is.
template <Control C>
CommandResult record(MainForm&) {
    handled().push_back(C);
    return CommandResult::Completed;
}

// Stands in for a command that fails partway; its text has to reach the error box unchanged.
CommandResult failToRead(MainForm&) {
    throw IoError("Ошибка чтения файла \"Obcat.txt\", строка 3");
}

// The order matters: the wiring test clicks in this order and expects the same sequence back.
constexpr std::array Buttons = {Button1,  Button2,  Button3,  Button4,  Button5,
                                Button6,  Button7,  Button8,  Button9,  Button10,
                                Button11, Button12, Button13, Button14, Button15,
                                Button16, Button17, Button18, Button19};

// Besides the buttons, the table covers Edit1 to Edit5, whose handlers run when the field's text
// changes.
constexpr std::array RecordingTable = {
    HandlerEntry{Button1, &record<Button1>},   HandlerEntry{Button2, &record<Button2>},
    HandlerEntry{Button3, &record<Button3>},   HandlerEntry{Button4, &record<Button4>},
    HandlerEntry{Button5, &record<Button5>},   HandlerEntry{Button6, &record<Button6>},
    HandlerEntry{Button7, &record<Button7>},   HandlerEntry{Button8, &record<Button8>},
    HandlerEntry{Button9, &record<Button9>},   HandlerEntry{Button10, &record<Button10>},
    HandlerEntry{Button11, &record<Button11>}, HandlerEntry{Button12, &record<Button12>},
    HandlerEntry{Button13, &record<Button13>}, HandlerEntry{Button14, &record<Button14>},
    HandlerEntry{Button15, &record<Button15>}, HandlerEntry{Button16, &record<Button16>},
    HandlerEntry{Button17, &record<Button17>}, HandlerEntry{Button18, &record<Button18>},
    HandlerEntry{Button19, &record<Button19>}, HandlerEntry{Edit1, &record<Edit1>},
    HandlerEntry{Edit2, &record<Edit2>},       HandlerEntry{Edit3, &record<Edit3>},
    HandlerEntry{Edit4, &record<Edit4>},       HandlerEntry{Edit5, &record<Edit5>},
};

TEST(TfMainWiringTest, EachButtonAndFieldRunsItsOwnHandlerAndOnlyWhenEnabled) {
    handled().clear();
    ScriptedTfMain window(RecordingTable);
    // Every button is clicked, including the disabled ones, and only the three that start enabled
    // may record anything.
    for (Control c : Buttons) {
        button(window, c)->click();
    }
    EXPECT_EQ(handled(), (std::vector<Control>{Button1, Button2, Button10}));

    handled().clear();
    for (Control c : Buttons) {
        // Enabling each button just before its click is enough, because the recording handlers
        // change nothing in the window that could affect the next one.
        window.setEnabled(c, true);
        button(window, c)->click();
    }
    EXPECT_EQ(handled(), std::vector<Control>(Buttons.begin(), Buttons.end()));

    handled().clear();
    // The key event is sent straight to each field, so the window need not be shown or active. One
    // typed character is one change and must give one call.
    for (Control c : {Edit1, Edit2, Edit3, Edit4}) {
        QTest::keyClick(window.widget(c), Qt::Key_5);
    }
    window.setText(Edit5, "All");  // a change set by a command counts as well
    EXPECT_EQ(handled(), (std::vector<Control>{Edit1, Edit2, Edit3, Edit4, Edit5}));
}

TEST(TfMainWiringTest, AFailingCommandShowsTheErrorBoxAndTheWindowGoesOn) {
    constexpr std::array table = {HandlerEntry{Button1, &failToRead}};
    ScriptedTfMain window(table);
    button(window, Button1)->click();
    // The second click shows that the first failure neither disabled the button nor stopped later
    // commands: the same error is expected twice. The exception has to be caught inside the
    // window, since Qt does not support exceptions passing through its signal delivery.
    button(window, Button1)->click();
    EXPECT_EQ(window.errors,
              std::vector<std::string>(2, "Ошибка чтения файла \"Obcat.txt\", строка 3"));
    EXPECT_TRUE(window.isEnabled(Button1));
}

}  // namespace
}  // namespace pelgor::testing

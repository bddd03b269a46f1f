#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "app/large_text_view.hpp"
#include "app/text_pane.hpp"
#include "scripted_tf_main.hpp"
#include "support/temp_folder.hpp"

namespace pelgor::testing {
namespace {

using enum Control;

std::vector<Control>& handled() {
    static std::vector<Control> controls;
    return controls;
}

template <Control C>
CommandResult record(MainForm&) {
    handled().push_back(C);
    return CommandResult::Completed;
}

// A command that disables (or, for Button11, hides) its own button.
template <Control C>
CommandResult disableItself(MainForm& form) {
    handled().push_back(C);
    if (C == Button11) {
        form.window.setListingLayout(ListingLayout::Listing);
    } else {
        form.window.setEnabled(C, false);
    }
    return CommandResult::Completed;
}

constexpr std::array Buttons = {Button1,  Button2,  Button3,  Button4,  Button5,
                                Button6,  Button7,  Button8,  Button9,  Button10,
                                Button11, Button12, Button13, Button14, Button15,
                                Button16, Button17, Button18, Button19};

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
    HandlerEntry{Button19, &record<Button19>},
};

constexpr std::array SelfDisablingTable = {
    HandlerEntry{Button6, &disableItself<Button6>},
    HandlerEntry{Button11, &disableItself<Button11>},
    HandlerEntry{Button12, &disableItself<Button12>},
    HandlerEntry{Button18, &disableItself<Button18>},
};

// A shown, active window with every control available and the report
// header uncovered, so that the keyboard can reach everything.
class KeyboardTest : public ::testing::Test {
  protected:
    explicit KeyboardTest(std::span<const HandlerEntry> table = RecordingTable) : window(table) {
        handled().clear();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void makeAllAvailable() {
        for (const ControlDesign& design : formDesign()) {
            window.setEnabled(design.control, true);
        }
        window.setListingLayout(ListingLayout::Header);
    }

    // Enter on the control that has the focus.
    void pressEnter(Qt::Key key = Qt::Key_Return,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QWidget* focused() const { return QApplication::focusWidget(); }

    ScriptedTfMain window;
};

TEST_F(KeyboardTest, EnterPressesTheFocusedButton) {
    makeAllAvailable();
    for (Control c : Buttons) {
        SCOPED_TRACE(std::string(controlName(c)));
        handled().clear();
        window.focus(c);
        ASSERT_EQ(focused(), window.widget(c));
        pressEnter();
        EXPECT_EQ(handled(), std::vector<Control>{c});
    }
    handled().clear();
    window.focus(Button1);
    pressEnter(Qt::Key_Enter, Qt::KeypadModifier);
    pressEnter(Qt::Key_Return, Qt::ControlModifier);  // not a plain Enter
    EXPECT_EQ(handled(), std::vector<Control>{Button1});
}

TEST_F(KeyboardTest, EnterInAFieldRunsItsOneCommandOrMovesToTheNextField) {
    makeAllAvailable();
    struct Case {
        Control field;
        std::vector<Control> runs;
        Control focusAfter;
    };
    const Case cases[] = {
        // The last field of an entry sequence presses its button, which hands
        // the focus on as its sequence goes.
        {Edit4, {Button4}, Edit1},
        {Edit5, {Button5}, Edit5},
        {Edit17, {Button13}, Edit17},
        {Edit20, {Button14}, Edit18},
        {Edit23, {Button15}, Edit23},
        // Earlier fields hand on to the next field to fill.
        {Edit1, {}, Edit2},
        {Edit3, {}, Edit4},
        {Edit14, {}, Edit15},
        {Edit16, {}, Edit17},
        {Edit18, {}, Edit19},
        {Edit21, {}, Edit22},
        {Edit22, {}, Edit23},
        // Fields read by more than one command do nothing.
        {Edit6, {}, Edit6},
        {Edit13, {}, Edit13},
        {Edit28, {}, Edit28},
        {Edit24, {}, Edit24},
        {Edit25, {}, Edit25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(controlName(c.field)));
        handled().clear();
        window.focus(c.field);
        ASSERT_EQ(focused(), window.widget(c.field));
        pressEnter();
        EXPECT_EQ(handled(), c.runs);
        EXPECT_EQ(focused(), window.widget(c.focusAfter));
    }

    // A field whose command is unavailable does nothing.
    handled().clear();
    window.setEnabled(Button5, false);
    window.focus(Edit5);
    pressEnter();
    EXPECT_TRUE(handled().empty());
}

// The new sheet typed from the keyboard alone, Enter after each step: the
// focus always lands on the next field to fill or on the sheet itself, never
// on a command that changes files.
class RealCommandsKeyboardTest : public KeyboardTest {
  protected:
    RealCommandsKeyboardTest() : KeyboardTest(handlerTable()) {}
};

TEST_F(RealCommandsKeyboardTest, EachStepOfANewSheetHandsTheFocusToTheNextFieldToFill) {
    TempFolder folder;
    window.form.session.WorkingDirectory = folder.path().string();
    window.setEnabled(Button19, true);  // as when the folder is applied
    const auto view = [&] { return static_cast<QWidget*>(window.pane(Memo2)->view()); };

    window.focus(Button19);
    pressEnter();
    EXPECT_TRUE(std::filesystem::exists(folder / "Thdat.txt"));
    EXPECT_EQ(focused(), window.widget(Edit14));

    window.focus(Edit17);
    pressEnter();  // "Записать отмыкание": it and its fields are disabled now
    EXPECT_FALSE(window.isEnabled(Button13));
    EXPECT_EQ(focused(), window.widget(Edit18));

    window.focus(Edit20);
    pressEnter();  // the first station
    EXPECT_EQ(focused(), window.widget(Edit18));
    window.focus(Button14);
    pressEnter();  // a second one
    EXPECT_EQ(focused(), window.widget(Edit18));

    window.focus(Edit23);
    pressEnter();  // "Записать примыкание"
    EXPECT_FALSE(window.isEnabled(Button15));
    EXPECT_EQ(focused(), view());
    EXPECT_EQ(window.paneLines(Memo2).size(), 9u);

    window.answers.push_back(true);
    window.focus(Button16);
    pressEnter();  // "Правка: РАЗР"
    EXPECT_FALSE(window.isEnabled(Button16));
    ASSERT_NE(window.pane(Memo2)->editor(), nullptr);
    EXPECT_EQ(focused(), window.pane(Memo2)->editor());

    QTest::keyClicks(focused(), "X");
    window.focus(Button17);
    pressEnter();  // "Правка: ЗАПР"
    EXPECT_FALSE(window.isEnabled(Button17));
    EXPECT_EQ(focused(), view());
    EXPECT_NE(folder.read("Thdat.txt").find('X'), std::string::npos);
    QTest::keyClicks(focused(), "7");
    EXPECT_EQ(window.text(Edit24), "20");
    EXPECT_TRUE(window.errors.empty());
}

TEST_F(RealCommandsKeyboardTest, TheReviewerCheckKeepsTheFocusWhileThePanelStaysOpen) {
    window.setEnabled(Button11, true);
    window.setListingLayout(ListingLayout::Header);
    window.focus(Button11);
    pressEnter();  // the reviewer is still the sample: the panel stays
    EXPECT_EQ(window.messages.size(), 3u);
    EXPECT_EQ(focused(), window.widget(Button11));

    window.setText(Edit13, "Е.Ж. Ладов");
    pressEnter();  // the panel closes under the focus
    EXPECT_FALSE(window.widget(Button11)->isVisible());
    EXPECT_EQ(focused(), window.pane(Memo3)->view());
}

class SelfDisablingKeyboardTest : public KeyboardTest {
  protected:
    SelfDisablingKeyboardTest() : KeyboardTest(SelfDisablingTable) {}
};

TEST_F(SelfDisablingKeyboardTest, AButtonThatDisablesItselfHandsTheFocusToWhatItShows) {
    makeAllAvailable();
    for (auto [command, pane] : {std::pair{Button6, Memo3}, std::pair{Button12, Memo3},
                                 std::pair{Button18, Memo1}, std::pair{Button11, Memo3}}) {
        SCOPED_TRACE(std::string(controlName(command)));
        handled().clear();
        window.focus(command);
        pressEnter();
        EXPECT_EQ(handled(), std::vector<Control>{command});
        EXPECT_EQ(focused(), window.pane(pane)->view());
    }
}

}  // namespace
}  // namespace pelgor::testing

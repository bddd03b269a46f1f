/*
 * Checks that a TextPane carries the same lines through a switch between its locked view and its
 * editor. While the pane is locked, editor() is null and the text is read from view();
 * setReadOnly(false) brings an editor filled with the lines, and locking again hands the typed
 * text back to the view. An editor pointer is therefore fetched anew after each switch.
 */
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "app/large_text_view.hpp"
#include "app/text_pane.hpp"

namespace pelgor::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(TextPaneTest, UnlockedThePaneEditsItsLinesAndLockingKeepsTheEdits) {
    TextPane pane;
    pane.setWordWrap(true);
    pane.setLines({"pp2222", "  pp1111  56 25 48"});
    EXPECT_EQ(pane.editor(), nullptr);

    pane.setReadOnly(false);
    ASSERT_NE(pane.editor(), nullptr);
    EXPECT_FALSE(pane.isReadOnly());
    EXPECT_EQ(pane.editor()->toPlainText(), "pp2222\n  pp1111  56 25 48");
    EXPECT_EQ(pane.editor()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_FALSE(pane.editor()->isReadOnly());

    // Return at the end of the text opens a third line, so the typed characters leave the first
    // two untouched, leading blanks included.
    pane.editor()->moveCursor(QTextCursor::End);
    QTest::keyClick(pane.editor(), Qt::Key_Return);
    QTest::keyClicks(pane.editor(), "T1 232 31 48");
    EXPECT_EQ(pane.lines(), (Lines{"pp2222", "  pp1111  56 25 48", "T1 232 31 48"}));

    pane.setReadOnly(true);
    EXPECT_TRUE(pane.isReadOnly());
    EXPECT_EQ(pane.editor(), nullptr);
    EXPECT_EQ(pane.view()->lines().lines(),
              (Lines{"pp2222", "  pp1111  56 25 48", "T1 232 31 48"}));
}

TEST(TextPaneTest, CommandsWriteIntoWhicheverSideIsShown) {
    TextPane pane;
    pane.setLines({"a"});
    pane.addLine("b");
    EXPECT_EQ(pane.lines(), (Lines{"a", "b"}));

    pane.setReadOnly(false);
    // The empty middle line must survive the editor's single text and the way back to a list.
    pane.setLines({"x", "", "y"});
    pane.addLine("z");
    EXPECT_EQ(pane.lines(), (Lines{"x", "", "y", "z"}));
    pane.setReadOnly(true);
    EXPECT_EQ(pane.lines(), (Lines{"x", "", "y", "z"}));
}

TEST(TextPaneTest, UnlockedSelectionStaysVisibleWithoutFocus) {
    TextPane pane;
    pane.setReadOnly(false);
    const QPalette palette = pane.editor()->palette();
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
}

}  // namespace
}  // namespace pelgor::testing

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/text.hpp"
#include "form/pane_text.hpp"

namespace pelgor {
namespace {

using Lines = std::vector<std::string>;

// A pane built from a file's text has the lines a line-by-line reading gives,
// whatever the line ends, empty lines and a missing or doubled final break.
TEST(PaneText, FromTextGivesTheLinesOfTheFile) {
    for (const std::string text :
         {"", "\r\n", "a", "a\r\n", "a\r\nb", "a\r\n\r\nb\r\n\r\n", "a\nb\rc\r\nd", "\r\r\n\n",
          "     7\r\n     All    588240.000\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        const PaneText pane = PaneText::fromText(text);
        EXPECT_EQ(pane.lines(), splitLines(text));
        EXPECT_EQ(pane.empty(), splitLines(text).empty());
    }
}

TEST(PaneText, AppendedLinesFollowTheLastLineEvenWithoutItsBreak) {
    PaneText pane = PaneText::fromText("a\r\nb");
    pane.append("");
    pane.append("- Всего пунктов: 2");
    EXPECT_EQ(pane.lines(), (Lines{"a", "b", "", "- Всего пунктов: 2"}));
    EXPECT_EQ(pane.back(), "- Всего пунктов: 2");

    PaneText empty;
    empty.append("");
    EXPECT_EQ(empty.lines(), Lines{""});
}

TEST(PaneText, ATextMovedFromIsEmptyAndUsable) {
    PaneText pane{"x", "y"};
    PaneText taken = std::move(pane);
    EXPECT_EQ(taken, (PaneText{"x", "y"}));
    EXPECT_TRUE(pane.empty());  // NOLINT: a moved-from pane is specified to be empty
    pane.append("z");
    EXPECT_EQ(pane.lines(), Lines{"z"});
}

}  // namespace
}  // namespace pelgor

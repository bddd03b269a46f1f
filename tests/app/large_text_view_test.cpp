#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_fonts.hpp"
#include "app/large_text_view.hpp"

namespace pelgor::testing {
namespace {

std::vector<std::string> numberedLines(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("line " + std::to_string(i));
    }
    return lines;
}

// A shown view of a pane's size with the pane font.
class LargeTextViewTest : public ::testing::Test {
  protected:
    LargeTextViewTest() {
        view.setFont(paneFont());
        view.resize(307, 200);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Point of text column `column` on the visible row `row`, in the viewport.
    QPoint at(int row, qreal column) const {
        const qreal rowHeight = QFontMetricsF(view.font()).height();
        return QPoint(static_cast<int>(view.columnX(column) - view.viewport()->x()),
                      static_cast<int>(2 + (row + 0.5) * rowHeight));
    }

    LargeTextView view;
};

TEST_F(LargeTextViewTest, DraggingSelectsAcrossLinesAndCopiesThem) {
    view.setLines({"     All 588240.000", "BazaKZM0 593500.000", "  pp1111 593718.950"});
    QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(0, 5));
    QTest::mouseMove(view.viewport(), at(2, 8));
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at(2, 8));
    EXPECT_EQ(view.selectedText(), QString("All 588240.000\nBazaKZM0 593500.000\n  pp1111"));

    view.selectAll();
    EXPECT_EQ(view.selectedText().count('\n'), 2);
    EXPECT_TRUE(view.selectedText().endsWith("593718.950"));
}

TEST_F(LargeTextViewTest, SelectionStaysVisibleWithoutFocus) {
    view.setLines({"Каталог координат исходных пунктов"});
    view.selectAll();
    view.clearFocus();
    ASSERT_FALSE(view.hasFocus());
    const QColor highlight = view.palette().color(QPalette::Active, QPalette::Highlight);
    const QImage image = view.viewport()->grab().toImage();
    int highlighted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            highlighted += image.pixelColor(x, y) == highlight;
        }
    }
    EXPECT_GT(highlighted, 100);
}

TEST_F(LargeTextViewTest, ScrollsByLinesToTheLastFullScreen) {
    view.setLines(numberedLines(1000));
    QScrollBar* bar = view.verticalScrollBar();
    const int rows = bar->pageStep();
    EXPECT_GT(rows, 5);
    EXPECT_EQ(bar->maximum(), 1000 - rows);
    view.scrollToLine(500);
    EXPECT_EQ(view.firstVisibleLine(), 500);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at(0, 100));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1, 100));
    EXPECT_EQ(view.selectedText(), "\nline 501");

    view.setLines(numberedLines(3));
    EXPECT_EQ(view.firstVisibleLine(), 0) << "new text is shown from its top";
    EXPECT_EQ(bar->maximum(), 0);
}

TEST_F(LargeTextViewTest, AddedLinesAreScrolledIntoView) {
    view.setLines(numberedLines(100));
    for (int i = 100; i < 200; ++i) {
        view.addLine("line " + std::to_string(i));
    }
    EXPECT_EQ(view.lines().size(), 200u);
    EXPECT_EQ(view.firstVisibleLine(), 200 - view.verticalScrollBar()->pageStep());
}

TEST_F(LargeTextViewTest, WithoutWrapALongLineScrollsSideways) {
    view.setLines({std::string(200, 'x'), "short"});
    EXPECT_GE(view.horizontalScrollBar()->maximum(),
              static_cast<int>(view.columnX(200) - view.viewport()->width()) - 4);
    view.setWordWrap(true);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
}

TEST_F(LargeTextViewTest, WithWrapALongLineTakesSeveralRowsAndStaysOneLine) {
    view.setWordWrap(true);
    std::string words;
    for (int i = 0; i < 40; ++i) {
        words += "слово" + std::to_string(i) + " ";
    }
    view.setLines({words, "next"});
    // The second visible row is still the first line, further on.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at(1, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier, at(1, 3));
    const QString selected = view.selectedText();
    EXPECT_EQ(selected.size(), 3);
    EXPECT_TRUE(QString::fromStdString(words).contains(selected));
    EXPECT_FALSE(selected.contains('\n'));
}

// A file of another kind may be one line of megabytes: only its start is
// laid out (laying out all of it, wrapped, takes minutes), yet copying the
// line still gives all of it.
TEST_F(LargeTextViewTest, AHugeLineShowsItsStartAndIsCopiedWhole) {
    const std::string huge(std::size_t(4) << 20, '7');
    view.setLines({huge, "next"});
    EXPECT_LT(view.horizontalScrollBar()->maximum(), view.columnX(20000));
    view.setWordWrap(true);
    view.viewport()->grab();
    view.selectAll();
    EXPECT_EQ(view.selectedText(), QString::fromStdString(huge + "\nnext"));
}

}  // namespace
}  // namespace pelgor::testing

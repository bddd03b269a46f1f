/*
 * Checks that the form's captions suit the places they are drawn in: the bars of the column titles
 * stand over the gaps between the columns below, the texts fit their controls, and fitting a title
 * font brings its bars to given targets. The window tests measure a window that is really shown.
 * Bars and gaps are both expressed as x positions in that window, which is what makes them
 * comparable.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

#include "app/column_titles.hpp"
#include "app/large_text_view.hpp"
#include "app/text_pane.hpp"
#include "scripted_tf_main.hpp"

namespace pelgor::testing {
namespace {

using enum Control;

// Centres of the bars as the label paints them, in window coordinates.
std::vector<qreal> paintedBars(const QLabel* label) {
    // Lays the text out again with the label's own font to learn where each character falls. A
    // bar's centre is the middle between the cursor positions before and after it: edges at 60 and
    // 64 in a label at x 10 give 72. label->x() is relative to the label's parent, so the parent
    // must start at the window's left edge.
    QTextLayout layout(label->text(), label->font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<qreal> centres;
    for (qsizetype i = label->text().indexOf('|'); i >= 0; i = label->text().indexOf('|', i + 1)) {
        const int index = static_cast<int>(i);
        centres.push_back(label->x() + (line.cursorToX(index) + line.cursorToX(index + 1)) / 2);
    }
    return centres;
}

class ColumnTitlesTest : public ::testing::Test {
  protected:
    // Shown and exposed before any test body runs, so that positions are measured on a window
    // already laid out.
    ColumnTitlesTest() {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // columnX counts from the view's own left edge; mapping the view's origin adds its place in
    // the window, however deeply it is nested.
    std::vector<qreal> paneColumns(Control pane, const std::vector<qreal>& columns) const {
        const LargeTextView* view = window.pane(pane)->view();
        std::vector<qreal> xs;
        for (qreal column : columns) {
            xs.push_back(view->mapTo(&window, QPoint(0, 0)).x() + view->columnX(column));
        }
        return xs;
    }

    ScriptedTfMain window;
};

TEST_F(ColumnTitlesTest, BarsOfTheColumnTitlesStandOverTheGapsBelowThem) {
    struct Case {
        Control label;
        std::vector<qreal> gaps;  // window x
        qreal tolerance;          // pixels
    };
    // The titles over the catalogue and the sheet cannot come nearer: their
    // left edges are fixed, and their runs of blanks are not in proportion to
    // the columns.
    const Case cases[] = {
        {Label4, paneColumns(Memo1, catalogueColumnGaps()), 12},
        {Label5, paneColumns(Memo2, sheetColumnGaps()), 10},
        {Label6, paneColumns(Memo3, listingColumnGaps()), 4},
        {Label8, {66, 136, 212.5}, 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(controlName(c.label)));
        const auto bars = paintedBars(qobject_cast<QLabel*>(window.widget(c.label)));
        // Fatal on purpose: the loop below indexes both lists with the same i.
        ASSERT_EQ(bars.size(), c.gaps.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            EXPECT_NEAR(bars[i], c.gaps[i], c.tolerance) << "bar " << i;
        }
    }
}

TEST_F(ColumnTitlesTest, EveryCaptionFitsItsFixedControl) {
    for (const ControlDesign& design : formDesign()) {
        const QWidget* widget = window.widget(design.control);
        const QFontMetrics metrics(widget->font());
        // Only the pointer is passed, so the design's text must end with a null character.
        const int textWidth = metrics.horizontalAdvance(QString::fromUtf8(design.text.data()));
        SCOPED_TRACE(std::string(controlName(design.control)));
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            // An icon claims its width plus 4 pixels. With a 16 pixel icon and 50 pixels of text
            // the content takes 70, so the button must be at least 76 wide to keep the 6 pixels
            // held back.
            const int iconWidth = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            EXPECT_LE(textWidth + iconWidth, widget->width() - 6);
            EXPECT_LE(metrics.height(), widget->height() - 2);
        } else if (qobject_cast<const QLabel*>(widget) != nullptr && design.control != Label34) {
            // A label may be filled to its very edge, with nothing held back. Label34 is exempt,
            // and controls that are neither buttons nor labels are not measured.
            EXPECT_LE(textWidth, widget->width());
            EXPECT_LE(metrics.height(), widget->height());
        }
    }
}

TEST(FittedColumnTitleFontTest, MovesTheBarsOntoReachableTargets) {
    QFont base("Liberation Sans");
    base.setPixelSize(11);
    const QString caption = "  Имя  |  X  |  Y  |";
    // Targets drawn with known blank widths must be found again.
    QFont wide = base;
    // Only the word spacing differs from the base font, so these targets are certainly reachable
    // by stretching the blanks.
    wide.setWordSpacing(1.5);
    const auto targets = barCentres(wide, caption);
    const auto fitted = barCentres(fittedColumnTitleFont(base, caption, targets), caption);
    ASSERT_EQ(fitted.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        EXPECT_NEAR(fitted[i], targets[i], 0.5);
    }
    // The caption has three bars and gets two targets; they cannot be paired, so the base font
    // must come back unchanged.
    EXPECT_EQ(fittedColumnTitleFont(base, caption, {10, 20}), base) << "one target per bar";
}

}  // namespace
}  // namespace pelgor::testing

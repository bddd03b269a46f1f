#pragma once

#include <QFont>
#include <QString>

#include <vector>

namespace pelgor {

// The column-title labels show their columns as runs of blanks between bars
// '|'. Only their font decides where the bars fall, so the font is fitted:
// its size, the spacing of its letters and the width of its runs of blanks
// are chosen so that every bar falls as near as possible to the gap between
// two columns below it.

// Centre of each bar of the caption, from the label's left edge.
std::vector<qreal> barCentres(const QFont& font, const QString& caption);

// The base font at the size (the base size or one pixel less) and
// spacings whose bars fall nearest to `targets` (one per bar, from the
// label's left edge; the worst bar counts); the largest size is taken among
// fits within a pixel of the best. The base font when the caption has not
// one bar per target.
QFont fittedColumnTitleFont(const QFont& base, const QString& caption,
                            const std::vector<qreal>& targets);

// Text columns of the gaps that the bars of each column title stand over:
// the catalogue's normal layout, the sheet's, and the listing's column header.
std::vector<qreal> catalogueColumnGaps();
std::vector<qreal> sheetColumnGaps();
std::vector<qreal> listingColumnGaps();

}  // namespace pelgor

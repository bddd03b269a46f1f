#include "app/column_titles.hpp"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <limits>

#include "formats/listing_writer.hpp"

namespace pelgor {

namespace {

constexpr QChar Bar = QLatin1Char('|');
constexpr int SizeSpread = 1;        // pixels tried below the base size: smaller is hard to read
constexpr qreal SpacingStep = 0.05;  // pixels
constexpr qreal LeastLetterSpacing = -0.3;  // pixels, so that letters stay apart
constexpr qreal MostLetterSpacing = 1;
constexpr qreal MostExtraSpacing = 12;  // pixels added to a run of blanks at most
constexpr qreal NarrowestBlank = 2.5;   // pixels a blank keeps at least, to read as one
constexpr qreal GoodEnough = 1;         // pixels

std::vector<qsizetype> barIndexes(const QString& caption) {
    std::vector<qsizetype> indexes;
    for (qsizetype i = caption.indexOf(Bar); i >= 0; i = caption.indexOf(Bar, i + 1)) {
        indexes.push_back(i);
    }
    return indexes;
}

struct Fit {
    qreal error = std::numeric_limits<qreal>::infinity();
    int pixelSize = 0;
    qreal letterSpacing = 0;
    qreal wordSpacing = 0;
};

// What decides where a bar falls: the advance of the text before it, and how
// many characters and runs of blanks that text has (letter spacing widens
// every character; word spacing widens each run of blanks once).
struct BarPlace {
    qreal advance;
    int characters;
    int blankRuns;
};

std::vector<BarPlace> barPlaces(const QFontMetricsF& metrics, const QString& caption) {
    std::vector<BarPlace> places;
    for (qsizetype index : barIndexes(caption)) {
        const QString before = caption.left(index);
        int runs = 0;
        for (qsizetype i = 0; i < before.size(); ++i) {
            runs += before[i] == QLatin1Char(' ') &&
                    (i + 1 == before.size() || before[i + 1] != QLatin1Char(' '));
        }
        places.push_back({metrics.horizontalAdvance(before) + metrics.horizontalAdvance(Bar) / 2,
                          static_cast<int>(index), runs});
    }
    return places;
}

// The spacings that bring the bars nearest to the targets at one size.
Fit bestSpacing(const QFont& font, const QString& caption, const std::vector<qreal>& targets) {
    const QFontMetricsF metrics(font);
    const auto places = barPlaces(metrics, caption);
    Fit best{.pixelSize = font.pixelSize()};
    const qreal narrowestRun = NarrowestBlank - metrics.horizontalAdvance(QLatin1Char(' '));
    for (qreal letter = LeastLetterSpacing; letter <= MostLetterSpacing; letter += SpacingStep) {
        for (qreal word = std::min<qreal>(0, narrowestRun - letter); word <= MostExtraSpacing;
             word += SpacingStep) {
            qreal worst = 0;
            for (std::size_t i = 0; i < places.size(); ++i) {
                const BarPlace& p = places[i];
                const qreal x = p.advance + letter * (p.characters + 0.5) + word * p.blankRuns;
                worst = std::max(worst, std::abs(x - targets[i]));
            }
            if (worst < best.error) {
                best.error = worst;
                best.letterSpacing = letter;
                best.wordSpacing = word;
            }
        }
    }
    return best;
}

std::vector<qreal> gapsAfterBarsOf(std::string_view header) {
    const QString text = QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
    std::vector<qreal> gaps;
    for (qsizetype index : barIndexes(text)) {
        gaps.push_back(index + 0.5);  // the middle of the bar's own character cell
    }
    return gaps;
}

}  // namespace

std::vector<qreal> barCentres(const QFont& font, const QString& caption) {
    const QFontMetricsF metrics(font);
    std::vector<qreal> centres;
    for (qsizetype index : barIndexes(caption)) {
        centres.push_back(metrics.horizontalAdvance(caption.left(index)) +
                          metrics.horizontalAdvance(Bar) / 2);
    }
    return centres;
}

QFont fittedColumnTitleFont(const QFont& base, const QString& caption,
                            const std::vector<qreal>& targets) {
    if (barIndexes(caption).size() != targets.size() || targets.empty()) {
        return base;
    }
    std::vector<Fit> fits;
    for (int size = base.pixelSize() - SizeSpread; size <= base.pixelSize(); ++size) {
        QFont font = base;
        font.setPixelSize(size);
        fits.push_back(bestSpacing(font, caption, targets));
    }
    const qreal bestError =
        std::min_element(fits.begin(), fits.end(), [](const Fit& a, const Fit& b) {
            return a.error < b.error;
        })->error;
    const auto chosen = std::find_if(fits.rbegin(), fits.rend(), [bestError](const Fit& fit) {
        return fit.error <= bestError + GoodEnough;
    });
    QFont font = base;
    font.setPixelSize(chosen->pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, chosen->letterSpacing);
    font.setWordSpacing(chosen->wordSpacing);
    return font;
}

std::vector<qreal> catalogueColumnGaps() {
    // Name in 8, X in 11, Y in 12, H in 9; each number starts with a blank.
    return {8.5, 19.5, 31.5};
}

std::vector<qreal> sheetColumnGaps() {
    // Name in 8, angle in 12 (a blank first), the distance ending at 27.
    return {8.5, 20, 27.5};
}

std::vector<qreal> listingColumnGaps() {
    return gapsAfterBarsOf(ListingColumnHeader);
}

}  // namespace pelgor

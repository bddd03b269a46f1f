#include "render/computation_sheet_pages.hpp"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <numeric>

#include "render/sketch_painter.hpp"

namespace pelgor {

namespace {

// The page, in millimetres: A4, a wider margin on the left for binding and
// room for the page number below. The sheet's pages are A4 across.
constexpr double A4Long = 297;
constexpr double A4Short = 210;
constexpr double Left = 20;
constexpr double RightMargin = 10;
constexpr double Top = 8;
constexpr double BottomMargin = 10;
constexpr double Right = A4Long - RightMargin;
constexpr double Bottom = A4Short - BottomMargin;
constexpr double ContentWidth = Right - Left;

struct PageFrame {
    double width;
    double height;
};

constexpr PageFrame frameOf(PageOrientation orientation) {
    return orientation == PageOrientation::Landscape ? PageFrame{A4Long, A4Short}
                                                     : PageFrame{A4Short, A4Long};
}

QPageLayout layoutOf(PageOrientation orientation) {
    return QPageLayout(
        QPageSize(QPageSize::A4),
        orientation == PageOrientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

constexpr double LineStep = 4.6;    // a line of text at the body size
constexpr double HeaderStep = 4.0;  // a line of the report header
constexpr double RowHeight = 5.0;   // a row of the table: a correction above its value
constexpr double GroupHeadHeight = 5;
constexpr double TitleHeadHeight = 7.5;

// The block under the table: the sums and misclosures on the left, the
// control points and the signatures beside them.
constexpr double ClosingStep = 3.7;
constexpr double ClosingSize = 7.5;  // points
constexpr double FiguresWidth = 150;
constexpr double ClosingGap = 6;
constexpr double SignatureHeight = 6.5;
constexpr std::array<double, 4> ControlPointWidths = {30, 26, 26, 16};

// Widths of the sheet's columns, left to right; they fill the content width.
constexpr std::array<double, SheetColumnCount> SheetWidths = {16, 27, 27, 27, 22, 22,
                                                              22, 22, 22, 30, 30};
constexpr std::array<double, 9> AccuracyWidths = {26, 32, 32, 20, 20, 20, 20, 20, 22};
constexpr std::array<double, 9> HeightWidths = {24, 26, 28, 28, 26, 24, 26, 28, 57};

const QString FontFamily = QStringLiteral("DejaVu Sans");
const QColor LegRowTint(246, 246, 246);   // the legs' rows between the points' rows
const QColor WeakestTint(255, 226, 190);  // as the sketch window marks the weakest station
const QColor RuleColor(90, 90, 90);

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QFont font(double points, bool bold = false) {
    QFont f(FontFamily);
    f.setPointSizeF(points);
    // Laid out by the font's own widths, which the page keeps at any size.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(bold);
    return f;
}

// Lays the pages out and, on the second pass, paints them: the first pass
// only counts the pages, so that every page can say how many there are.
class PageFlow {
  public:
    // The device's page is A4 across when the flow starts.
    PageFlow(QPagedPaintDevice& device, QPainter* painter, int pageCount)
        : device_(device),
          painter_(painter),
          perMillimetre_(device.width() / A4Long),
          pageCount_(pageCount) {}

    int page() const { return page_; }
    double y() const { return y_; }
    void advance(double height) { y_ += height; }
    bool fits(double height) const { return y_ + height <= Bottom + 1e-9; }

    bool newPage(PageOrientation orientation = PageOrientation::Landscape) {
        finishPage();
        ++page_;
        y_ = Top;
        orientation_ = orientation;
        if (painter_ == nullptr) {
            return true;
        }
        // A printer that cannot turn its page once printing has begun keeps
        // it as it is, and the page's content is drawn turned on it.
        if (orientation != deviceOrientation_ && device_.setPageLayout(layoutOf(orientation))) {
            deviceOrientation_ = orientation;
        }
        if (!device_.newPage()) {
            return false;
        }
        if (orientation != deviceOrientation_) {
            painter_->save();
            painter_->translate(0, frameOf(deviceOrientation_).height * perMillimetre_);
            painter_->rotate(-90);
            turned_ = true;
        }
        return true;
    }
    void finish() { finishPage(); }

    bool painting() const { return painter_ != nullptr; }
    QPainter& painter() { return *painter_; }
    double perMillimetre() const { return perMillimetre_; }

    QRectF box(double x, double y, double width, double height) const {
        return {x * perMillimetre_, y * perMillimetre_, width * perMillimetre_,
                height * perMillimetre_};
    }

    // Text in a box, aligned as asked; nothing on the counting pass.
    void text(double x, double y, double width, double height, const QString& text, const QFont& f,
              int flags, const QColor& color = Qt::black) {
        if (painter_ == nullptr) {
            return;
        }
        painter_->setFont(f);
        painter_->setPen(color);
        painter_->drawText(box(x, y, width, height), flags, text);
    }

    // The width of a text on one line, in millimetres.
    double width(const QString& text, const QFont& f) const {
        return QFontMetricsF(f, &device_).horizontalAdvance(text) / perMillimetre_;
    }

    // The height of a text wrapped into `width` millimetres.
    double wrappedHeight(const QString& text, const QFont& f, double width) const {
        const QFontMetricsF metrics(f, &device_);
        const QRectF bounds = metrics.boundingRect(box(0, 0, width, 1000), Qt::TextWordWrap, text);
        return bounds.height() / perMillimetre_;
    }

    void line(double x1, double y1, double x2, double y2, double widthMm = 0.15) {
        if (painter_ == nullptr) {
            return;
        }
        painter_->setPen(QPen(RuleColor, widthMm * perMillimetre_));
        painter_->drawLine(QPointF(x1 * perMillimetre_, y1 * perMillimetre_),
                           QPointF(x2 * perMillimetre_, y2 * perMillimetre_));
    }

    void fill(double x, double y, double width, double height, const QColor& color) {
        if (painter_ != nullptr) {
            painter_->fillRect(box(x, y, width, height), color);
        }
    }

  private:
    void finishPage() {
        const PageFrame frame = frameOf(orientation_);
        const QString number = QStringLiteral("Лист %1 из %2").arg(page_).arg(pageCount_);
        text(Left, frame.height - 8.5, frame.width - Left - RightMargin, 5, number, font(8),
             Qt::AlignRight);
        if (turned_) {
            painter_->restore();
            turned_ = false;
        }
    }

    QPagedPaintDevice& device_;
    QPainter* painter_;
    double perMillimetre_;
    int pageCount_;
    int page_ = 1;
    double y_ = Top;
    PageOrientation orientation_ = PageOrientation::Landscape;
    PageOrientation deviceOrientation_ = PageOrientation::Landscape;
    bool turned_ = false;  // the painter turned for this page
};

// A line of body text, on a new page when the page is full.
bool bodyLine(PageFlow& flow, const std::string& text, bool bold = false) {
    if (!flow.fits(LineStep) && !flow.newPage()) {
        return false;
    }
    flow.text(Left, flow.y(), ContentWidth, LineStep, qt(text), font(8.5, bold),
              Qt::AlignLeft | Qt::AlignVCenter);
    flow.advance(LineStep);
    return true;
}

bool bodyLines(PageFlow& flow, const std::vector<std::string>& lines) {
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return bodyLine(flow, line); });
}

void titleBlock(PageFlow& flow) {
    flow.text(Left, flow.y(), ContentWidth, 5.5, QStringLiteral("ВЕДОМОСТЬ"), font(12, true),
              Qt::AlignHCenter | Qt::AlignVCenter);
    flow.advance(5.5);
    flow.text(Left, flow.y(), ContentWidth, 4.5,
              QStringLiteral("вычисления координат точек теодолитного хода"), font(10),
              Qt::AlignHCenter | Qt::AlignVCenter);
    flow.advance(6);
}

// The header's fields in two columns. A field still holding the form's
// sample prints as a blank line to be filled in by hand.
void headerBlock(PageFlow& flow, const ReportHeaderFields& header) {
    constexpr double Gap = 6;
    constexpr double LabelWidth = 40;
    const double columnWidth = (ContentWidth - Gap) / 2;
    const double valueWidth = columnWidth - LabelWidth;
    const std::size_t half = (header.lines.size() + 1) / 2;
    const QFont labelFont = font(8.5);
    const QFont valueFont = font(8.5, true);
    for (std::size_t row = 0; row < half; ++row) {
        double height = HeaderStep;
        for (std::size_t column = 0; column < 2; ++column) {
            const std::size_t i = row + column * half;
            if (i >= header.lines.size()) {
                continue;
            }
            const HeaderField& field = header.lines[i];
            const double x = Left + static_cast<double>(column) * (columnWidth + Gap);
            flow.text(x, flow.y(), LabelWidth, HeaderStep, qt(field.label), labelFont,
                      Qt::AlignLeft | Qt::AlignVCenter);
            if (field.sample) {
                const double base = flow.y() + HeaderStep - 0.6;
                flow.line(x + LabelWidth, base, x + columnWidth, base);
                continue;
            }
            const double valueHeight =
                std::max(HeaderStep, flow.wrappedHeight(qt(field.text), valueFont, valueWidth));
            flow.text(x + LabelWidth, flow.y() + (HeaderStep - 3.6) / 2, valueWidth, valueHeight,
                      qt(field.text), valueFont, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap);
            height = std::max(height, valueHeight);
        }
        flow.advance(height);
    }
    flow.advance(1.5);
}

// The kind of traverse, when it is not the one oriented at both ends, under
// the header as the printable report names it.
void kindLine(PageFlow& flow, const std::string& kind) {
    if (kind.empty()) {
        return;
    }
    flow.text(Left, flow.y(), ContentWidth, HeaderStep, qt("Вид хода: " + kind), font(8.5, true),
              Qt::AlignLeft | Qt::AlignVCenter);
    flow.advance(HeaderStep + 1.5);
}

// The column heads of a table in its grid.
void sheetHeads(PageFlow& flow) {
    const auto& heads = sheetColumnHeads();
    const double top = flow.y();
    const double bottom = top + GroupHeadHeight + TitleHeadHeight;
    const QFont headFont = font(7.5);
    double x = Left;
    for (std::size_t i = 0; i < SheetColumnCount; ++i) {
        const SheetColumnHead& head = heads[i];
        if (head.group.empty()) {
            flow.text(x, top, SheetWidths[i], bottom - top, qt(head.title), headFont,
                      Qt::AlignCenter);
        } else {
            if (i == 0 || heads[i - 1].group != head.group) {
                double span = 0;
                for (std::size_t j = i; j < SheetColumnCount && heads[j].group == head.group; ++j) {
                    span += SheetWidths[j];
                }
                flow.text(x, top, span, GroupHeadHeight, qt(head.group), headFont, Qt::AlignCenter);
                flow.line(x, top + GroupHeadHeight, x + span, top + GroupHeadHeight);
            }
            flow.text(x, top + GroupHeadHeight, SheetWidths[i], TitleHeadHeight, qt(head.title),
                      headFont, Qt::AlignCenter);
        }
        // Within a group the rule starts under the group's head.
        const bool inGroup = i > 0 && !head.group.empty() && heads[i - 1].group == head.group;
        flow.line(x, inGroup ? top + GroupHeadHeight : top, x, bottom);
        x += SheetWidths[i];
    }
    flow.line(x, top, x, bottom);
    flow.line(Left, top, Right, top, 0.3);
    flow.line(Left, bottom, Right, bottom, 0.3);
    flow.advance(bottom - top);
}

void sheetRow(PageFlow& flow, const SheetCells& cells, const SheetCells& corrections, bool tinted,
              bool bold) {
    const double top = flow.y();
    if (tinted) {
        flow.fill(Left, top, ContentWidth, RowHeight, LegRowTint);
    }
    const QFont valueFont = font(8, bold);
    const QFont correctionFont = font(6);
    double x = Left;
    for (std::size_t i = 0; i < SheetColumnCount; ++i) {
        const double width = SheetWidths[i];
        const int align = i == 0 ? Qt::AlignLeft : Qt::AlignRight;
        constexpr double Pad = 1.2;
        // The value sits on the row's foot, the correction hangs from its
        // head: between them half a millimetre stays free.
        flow.text(x + Pad, top, width - 2 * Pad, RowHeight, qt(cells[i]), valueFont,
                  align | Qt::AlignBottom);
        if (!corrections[i].empty()) {
            flow.text(x + Pad, top - 0.2, width - 2 * Pad, 2.5, qt(corrections[i]), correctionFont,
                      align | Qt::AlignTop);
        }
        flow.line(x, top, x, top + RowHeight);
        x += width;
    }
    flow.line(x, top, x, top + RowHeight);
    flow.line(Left, top + RowHeight, Right, top + RowHeight, 0.1);
    flow.advance(RowHeight);
}

// How many rows from `i` on stand together on one page: a point with the leg
// that leaves it, and the last row with the sums under it.
std::size_t rowsKeptTogether(const std::vector<SheetRow>& rows, std::size_t i) {
    if (i + 1 == rows.size()) {
        return 2;
    }
    return rows[i].kind == SheetRow::Point && rows[i + 1].kind == SheetRow::Leg ? 2 : 1;
}

// The table, its heads repeated at the top of every page it runs over, and
// its sums under it. A page break never parts a point from its leg, nor the
// sums from the last row.
bool sheetTable(PageFlow& flow, const ComputationSheet& sheet) {
    sheetHeads(flow);
    std::size_t keptUntil = 0;  // rows before this one are known to fit
    for (std::size_t i = 0; i < sheet.rows.size(); ++i) {
        if (i >= keptUntil) {
            const std::size_t together = rowsKeptTogether(sheet.rows, i);
            if (!flow.fits(static_cast<double>(together) * RowHeight)) {
                if (!flow.newPage()) {
                    return false;
                }
                sheetHeads(flow);
            }
            keptUntil = i + together;
        }
        const SheetRow& row = sheet.rows[i];
        sheetRow(flow, row.cells, row.corrections, row.kind == SheetRow::Leg, false);
    }
    if (!flow.fits(RowHeight)) {  // a table of no rows
        if (!flow.newPage()) {
            return false;
        }
        sheetHeads(flow);
    }
    sheetRow(flow, sheet.sums, SheetCells{}, false, true);
    flow.line(Left, flow.y(), Right, flow.y(), 0.3);
    flow.advance(1.5);
    return true;
}

// A row of a text table at (x, y): the first cell to the left, the figures to the right.
template <std::size_t N>
void tableRow(PageFlow& flow, double x, double y, const std::array<double, N>& widths,
              const std::vector<std::string>& cells, const QFont& f, double height) {
    for (std::size_t i = 0; i < N && i < cells.size(); ++i) {
        flow.text(x + 1, y, widths[i] - 2, height, qt(cells[i]), f,
                  (i == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
        x += widths[i];
    }
}

template <std::size_t N>
void tableRow(PageFlow& flow, const std::array<double, N>& widths,
              const std::vector<std::string>& cells, const QFont& f, double height) {
    tableRow(flow, Left, flow.y(), widths, cells, f, height);
    flow.advance(height);
}

// A text table with its heads repeated on every page it runs over.
template <std::size_t N>
bool textTable(PageFlow& flow, const TextTable& table, const std::array<double, N>& widths,
               std::optional<std::size_t> highlighted = std::nullopt) {
    const double width = std::accumulate(widths.begin(), widths.end(), 0.0);
    const auto heads = [&] {
        tableRow(flow, widths, table.heads, font(8, true), LineStep);
        flow.line(Left, flow.y(), Left + width, flow.y());
    };
    if (!flow.fits(2 * LineStep) && !flow.newPage()) {
        return false;
    }
    heads();
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        if (!flow.fits(LineStep)) {
            if (!flow.newPage()) {
                return false;
            }
            heads();
        }
        if (highlighted == i) {
            flow.fill(Left, flow.y(), width, LineStep, WeakestTint);
        }
        tableRow(flow, widths, table.rows[i], font(8), LineStep);
    }
    flow.advance(2);
    return true;
}

// "Вычислил"/"Проверил" with the name (a blank line while the form holds its
// sample), a line to sign on and one for the date.
void signatureLine(PageFlow& flow, double x, double y, double width, const HeaderField& field) {
    const double base = y + SignatureHeight - 1;
    flow.text(x, y, 18, SignatureHeight, qt(field.label), font(8.5, true),
              Qt::AlignLeft | Qt::AlignBottom);
    if (field.sample) {
        flow.line(x + 19, base, x + 49, base);
    } else {
        flow.text(x + 19, y, 32, SignatureHeight, qt(field.text), font(8.5),
                  Qt::AlignLeft | Qt::AlignBottom);
    }
    flow.text(x + 51, y, 14, SignatureHeight, QStringLiteral("Подпись"), font(7.5),
              Qt::AlignLeft | Qt::AlignBottom);
    flow.line(x + 64, base, x + width - 28, base);
    flow.text(x + width - 26, y, 9, SignatureHeight, QStringLiteral("Дата"), font(7.5),
              Qt::AlignLeft | Qt::AlignBottom);
    flow.line(x + width - 18, base, x + width, base);
}

struct ClosingLine {
    QString text;
    bool bold = false;
    double height = 0;  // wrapped to the column
};

// A line of figures ("ΣΔX теор. = −368.327    ΣΔY теор. = 247.666") broken
// into lines of the column's width only between its figures, never between
// a figure's name and its value.
QStringList linesBetweenFigures(const PageFlow& flow, const std::string& text, const QFont& f) {
    const QString separator = QStringLiteral("    ");
    QStringList lines;
    QString line;
    for (const QString& figure : qt(text).split(separator)) {
        const QString longer = line.isEmpty() ? figure : line + separator + figure;
        if (line.isEmpty() || flow.width(longer, f) <= FiguresWidth) {
            line = longer;
        } else {
            lines.push_back(line);
            line = figure;
        }
    }
    lines.push_back(line);
    return lines;
}

// The left column: the sums and misclosures, the warnings, the given
// directions and the product.
std::vector<ClosingLine> figureLines(const PageFlow& flow, const ComputationSheet& sheet) {
    std::vector<ClosingLine> lines;
    const auto add = [&](const QString& line, bool bold) {
        lines.push_back({line, bold,
                         std::max(ClosingStep, flow.wrappedHeight(line, font(ClosingSize, bold),
                                                                  FiguresWidth))});
    };
    for (const auto& summary : sheet.summary) {
        for (const QString& line : linesBetweenFigures(flow, summary, font(ClosingSize))) {
            add(line, false);
        }
    }
    for (const auto& warning : sheet.warnings) {
        add(qt(warning), true);
    }
    for (const auto& line : sheet.givenDirections) {
        add(qt(line), false);
    }
    add(QStringLiteral("Стобар-5, Pelgor_r v 6.0 — теодолитный ход (рулетка, инвар)"), false);
    return lines;
}

// Under the table, the figures with the control points and the signatures
// beside them, kept together: on the next page when they do not fit.
bool closingBlock(PageFlow& flow, const SheetDocument& document) {
    const ComputationSheet& sheet = document.sheet;
    const std::vector<ClosingLine> figures = figureLines(flow, sheet);
    double figuresHeight = 0;
    for (const ClosingLine& line : figures) {
        figuresHeight += line.height;
    }
    const TextTable& points = sheet.controlPoints;
    const double pointsHeight = static_cast<double>(points.rows.size() + 1) * ClosingStep;
    const double sideHeight = pointsHeight + 1.5 + 2 * SignatureHeight;
    if (!flow.fits(std::max(figuresHeight, sideHeight)) && !flow.newPage()) {
        return false;
    }
    const double top = flow.y();
    double y = top;
    for (const ClosingLine& line : figures) {
        flow.text(Left, y, FiguresWidth, line.height, line.text, font(ClosingSize, line.bold),
                  Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap);
        y += line.height;
    }
    const double x = Left + FiguresWidth + ClosingGap;
    const double width = Right - x;
    y = top;
    tableRow(flow, x, y, ControlPointWidths, points.heads, font(ClosingSize, true), ClosingStep);
    y += ClosingStep;
    flow.line(x, y, x + std::accumulate(ControlPointWidths.begin(), ControlPointWidths.end(), 0.0),
              y);
    for (const auto& row : points.rows) {
        tableRow(flow, x, y, ControlPointWidths, row, font(ClosingSize), ClosingStep);
        y += ClosingStep;
    }
    y += 1.5;
    signatureLine(flow, x, y, width, document.header.computedBy);
    signatureLine(flow, x, y + SignatureHeight, width, document.header.checkedBy);
    flow.advance(std::max(figuresHeight, sideHeight));
    return true;
}

void sketchPage(PageFlow& flow, const SheetDocument& document) {
    if (!flow.painting()) {
        return;
    }
    const SketchPageSize size = sketchPageSize(document.sketchOrientation);
    QPainter& painter = flow.painter();
    painter.save();
    painter.translate(Left * flow.perMillimetre(), Top * flow.perMillimetre());
    const double unit = flow.perMillimetre() / size.unitsPerMillimetre;
    painter.scale(unit, unit);
    painter.setFont(QFont(FontFamily));
    const std::string scale = "Масштаб " + scaleText(document.sketch.scaleDenominator);
    paintSketch(painter, document.sketch, pageViewport(document.sketch),
                titleBlockLines(document.title, scale));
    painter.setPen(QPen(RuleColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(0, 0, size.width, size.height));
    painter.restore();
}

bool accuracyPage(PageFlow& flow, const AccuracyFigures& accuracy) {
    if (!bodyLine(flow, "Оценка точности: уравнивание хода по методу наименьших квадратов", true)) {
        return false;
    }
    flow.advance(1);
    if (!bodyLines(flow, accuracy.weights) || !bodyLines(flow, accuracy.m0)) {
        return false;
    }
    flow.advance(2);
    return textTable(flow, accuracy.stations, AccuracyWidths, accuracy.weakest) &&
           bodyLines(flow, accuracy.findings) && bodyLines(flow, accuracy.aPriori);
}

bool heightPage(PageFlow& flow, const HeightSheetPage& page) {
    if (!bodyLine(flow, "Ведомость вычисления высот", true) || !bodyLines(flow, page.title)) {
        return false;
    }
    flow.advance(1);
    if (!page.table.heads.empty() && !textTable(flow, page.table, HeightWidths)) {
        return false;
    }
    return bodyLines(flow, page.summary);
}

// One pass over the whole document; the number of pages it took.
std::optional<int> layOut(QPagedPaintDevice& device, QPainter* painter, const SheetDocument& doc,
                          int pageCount) {
    PageFlow flow(device, painter, pageCount);
    titleBlock(flow);
    headerBlock(flow, doc.header);
    kindLine(flow, doc.sheet.kind);
    if (!sheetTable(flow, doc.sheet) || !closingBlock(flow, doc) ||
        !flow.newPage(doc.sketchOrientation)) {
        return std::nullopt;
    }
    sketchPage(flow, doc);
    if (doc.sheet.accuracy) {
        if (!flow.newPage() || !accuracyPage(flow, *doc.sheet.accuracy)) {
            return std::nullopt;
        }
    }
    if (doc.heights) {
        if (!flow.newPage() || !heightPage(flow, *doc.heights)) {
            return std::nullopt;
        }
    }
    flow.finish();
    return flow.page();
}

}  // namespace

SketchPageSize sketchPageSize(PageOrientation orientation) {
    constexpr double UnitsPerMillimetre = 96 / 25.4;
    const PageFrame frame = frameOf(orientation);
    return {(frame.width - Left - RightMargin) * UnitsPerMillimetre,
            (frame.height - Top - BottomMargin) * UnitsPerMillimetre, UnitsPerMillimetre};
}

bool paintSheetDocument(QPagedPaintDevice& device, const SheetDocument& document) {
    device.setPageLayout(layoutOf(PageOrientation::Landscape));
    const std::optional<int> pages = layOut(device, nullptr, document, 0);
    if (!pages) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const bool painted = layOut(device, &painter, document, *pages).has_value();
    return painter.end() && painted;
}

}  // namespace pelgor

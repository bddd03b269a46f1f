/*
 * Adjusts a computed traverse by least squares and shows the result as a summary text and a table
 * with one row per station. A new traverse and a press of the recompute button both end in
 * adjust(), which stores the result or clears it, rewrites the summary, refills the table and then
 * signals the change. Writing the listing reads the stored traverse and adjustment and computes
 * nothing anew. Until setTraverse() has supplied a traverse, recomputing and writing return false.
 */
#include "app/sketch/adjustment_panel.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/message_boxes.hpp"
#include "app/sketch/weight_fields.hpp"
#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/number_format.hpp"
#include "formats/adjustment_listing.hpp"
#include "traverse_tools/sketch_adjustment.hpp"

namespace pelgor {

namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Puts together m0, the verdict in words and the limits. With m0 1.234, limits 0.5 and 1.6 and the
// verdict Pass it gives "m0 = 1.234, в допустимых пределах (0.500 … 1.600)".
std::string m0Line(const LeastSquaresAdjustment& adjustment) {
    // Without redundant measurements there is nothing to compare m0 with, so the limits are not
    // even asked for.
    if (adjustment.verdict == M0Verdict::None) {
        return "m0 нет: ход не контролируется (избыточных измерений нет)";
    }
    const std::string m0 = "m0 = " + formatFixed(adjustment.m0, 3) + ", ";
    const M0Bounds limits = m0Bounds(adjustment.degreesOfFreedom);
    const std::string bounds =
        " (" + formatFixed(limits.lower, 3) + " … " + formatFixed(limits.upper, 3) + ")";
    switch (adjustment.verdict) {
        case M0Verdict::Above:
            return m0 + "больше допустимой" + bounds + ": измерения хуже принятых СКО";
        case M0Verdict::Below:
            return m0 + "меньше допустимой" + bounds + ": принятые СКО завышены";
        case M0Verdict::Pass:
        case M0Verdict::None:
            break;
    }
    return m0 + "в допустимых пределах" + bounds;
}

}  // namespace

AdjustmentPanel::AdjustmentPanel(std::filesystem::path folder, QWidget* parent)
    : QWidget(parent),
      folder_(std::move(folder)),
      weights_(new WeightFields(this)),
      summary_(new QLabel(this)),
      table_(new QTableWidget(this)) {
    // These boxes over the panel serve until setBoundaryMessages() replaces them.
    messages_ = {[this](const std::string& text) { boxes::inform(this, text); },
                 [this](const std::string& text) { boxes::showError(this, text); }};
    auto* recomputeButton = new QPushButton(QStringLiteral("Пересчитать"), this);
    recomputeButton->setObjectName(QStringLiteral("RecomputeButton"));
    auto* writeButton = new QPushButton(QStringLiteral("Записать Pelgor_mnk.txt"), this);
    writeButton->setObjectName(QStringLiteral("WriteListingButton"));
    connect(recomputeButton, &QPushButton::clicked, this, [this] { recompute(); });
    connect(writeButton, &QPushButton::clicked, this, [this] { writeListing(); });
    connect(weights_, &WeightFields::submitted, this, [this] { recompute(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(recomputeButton);
    buttons->addWidget(writeButton);
    buttons->addStretch();

    summary_->setObjectName(QStringLiteral("AdjustmentSummary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    const QStringList headers{
        QStringLiteral("Пункт"),   QStringLiteral("X"),  QStringLiteral("Y"), QStringLiteral("mX"),
        QStringLiteral("mY"),      QStringLiteral("M"),  QStringLiteral("a"), QStringLiteral("b"),
        QStringLiteral("Напр. a"), QStringLiteral("dX"), QStringLiteral("dY")};
    table_->setObjectName(QStringLiteral("AdjustmentTable"));
    table_->setColumnCount(static_cast<int>(headers.size()));
    table_->setHorizontalHeaderLabels(headers);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows are filled in station order, so the row number is the station index. Emptying the table
    // leaves no current cell and reports row -1, which must not be cast to an unsigned index.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0) {
            emit stationChosen(static_cast<std::size_t>(row));
        }
    });
    table_->verticalHeader()->setVisible(false);
    table_->verticalHeader()->setDefaultSectionSize(20);
    table_->setToolTip(
        QStringLiteral("Уравненные координаты, м; априорные СКО mX, mY, M и полуоси эллипса "
                       "ошибок a ≥ b, м; направление a от севера по часовой стрелке, град.; "
                       "dX, dY: МНК минус уравнивание пропорционально длинам линий, м"));

    auto* title =
        new QLabel(QStringLiteral("<b>Уравнивание по методу наименьших квадратов</b>"), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(weights_);
    layout->addLayout(buttons);
    layout->addWidget(summary_);
    layout->addWidget(table_, 1);
}

// The traverse must not be null, since its tolerances are read at once. Weights typed for an
// earlier traverse are replaced by those derived from the new tolerances, so the fields show what
// the adjustment uses.
void AdjustmentPanel::setTraverse(std::shared_ptr<const ComputedTraverse> computed) {
    computed_ = std::move(computed);
    const AdjustmentWeights weights = defaultWeights(computed_->tolerances);
    weights_->showWeights(weights);
    adjust(weights);
}

// The fields yield either weights or a text saying what is wrong; in the second case the earlier
// adjustment and its table stay as they are. After adjust() the answer is read from adjustment_,
// which a refusal has emptied.
bool AdjustmentPanel::recompute() {
    if (!computed_) {
        return false;
    }
    const auto weights = weights_->weights();
    if (const auto* wrong = std::get_if<QString>(&weights)) {
        emit message(*wrong);
        return false;
    }
    adjust(std::get<AdjustmentWeights>(weights));
    return adjustment_.has_value();
}

// Needs computed_ to be set. The signal adjusted() goes out last, after success and refusal alike,
// so that its receivers find the stored result and the table already in step.
void AdjustmentPanel::adjust(const AdjustmentWeights& weights) {
    AdjustmentOutcome outcome = adjustByLeastSquares(computed_->traverse, weights);
    if (const auto* refusal = std::get_if<AdjustmentRefusal>(&outcome)) {
        // Dropping the old result keeps the table and the listing from presenting its figures
        // after a refusal.
        adjustment_.reset();
        summary_->setText(text(refusal->message));
        emit message(text(refusal->message));
    } else {
        adjustment_ = std::get<LeastSquaresAdjustment>(std::move(outcome));
        const AdjustmentWeights& used = adjustment_->weights;
        QStringList lines{text(m0Line(*adjustment_)),
                          text("Принятые СКО: угла " + formatFixed(used.angle, 2) + "″, линии " +
                               formatFixed(used.distanceA, 2) + " мм + " +
                               formatFixed(used.distancePpm, 2) + " мм/км")};
        for (const std::string& line : rigorousFindingLines(*adjustment_)) {
            lines.push_back(text(line));
        }
        summary_->setText(lines.join(QLatin1Char('\n')));
    }
    fillTable();
    emit adjusted();
}

void AdjustmentPanel::fillTable() {
    // Removing all rows first also drops the old items and the highlight of the earlier weakest
    // station; after a refusal the table stays empty.
    table_->setRowCount(0);
    if (!adjustment_) {
        return;
    }
    const auto& stations = adjustment_->stations;
    table_->setRowCount(static_cast<int>(stations.size()));
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const AdjustedStation& s = stations[i];
        // Each value with its decimals, in the order of the headers: the ten figures fill columns
        // 1 to 10, after the name in column 0. A change here needs the same change in the headers.
        const std::pair<double, int> figures[] = {{s.x, 3},  {s.y, 3}, {s.mx, 4}, {s.my, 4},
                                                  {s.m, 4},  {s.a, 4}, {s.b, 4},  {s.alpha, 2},
                                                  {s.dx, 4}, {s.dy, 4}};
        const int row = static_cast<int>(i);
        table_->setItem(row, 0, new QTableWidgetItem(text(s.name)));
        int column = 1;
        for (const auto& [value, decimals] : figures) {
            auto* item = new QTableWidgetItem(text(formatFixed(value, decimals)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column++, item);
        }
        if (adjustment_->weakest == i) {
            table_->item(row, 0)->setBackground(QColor(255, 215, 160));
        }
    }
    table_->resizeColumnsToContents();
}

bool AdjustmentPanel::writeListing() {
    if (!computed_ || !adjustment_) {
        emit message(QStringLiteral("Нет уравнивания для записи"));
        return false;
    }
    const std::filesystem::path file = folder_ / AdjustmentListingFile;
    // Any outcome but Completed counts as not written. The reason reaches the user through
    // messages_, while the status line below tells only whether the file was written.
    const bool written =
        writeAtBoundary(
            folder_,
            [&] {
                files::writeBytes(file, adjustmentListing(computed_->traverse, *adjustment_));
                return CommandResult::Completed;
            },
            messages_) == ClickOutcome::Completed;
    emit message((written ? QStringLiteral("Записано: ") : QStringLiteral("Не удалось записать ")) +
                 text(file.string()));
    return written;
}

}  // namespace pelgor

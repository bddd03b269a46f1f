#pragma once

#include <QWidget>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/command_boundary.hpp"
#include "traverse/compass_rule.hpp"
#include "traverse/least_squares.hpp"

class QLabel;
class QTableWidget;

namespace pelgor {

class WeightFields;

// The least-squares adjustment beside the sketch: the weights' fields (σβ,
// A and B, defaulting from the computation's tolerances), "Пересчитать"
// and "Записать Pelgor_mnk.txt", m0 with its verdict, the weights used, and
// a table of the stations (X, Y, mX, mY, M, a, b, the direction of a and the
// difference from the compass rule).
class AdjustmentPanel : public QWidget {
    Q_OBJECT
  public:
    explicit AdjustmentPanel(std::filesystem::path folder, QWidget* parent = nullptr);

    // Adjusts a new computation with the weights its tolerances imply.
    void setTraverse(std::shared_ptr<const ComputedTraverse> computed);
    // The adjustment shown; none when the traverse cannot be adjusted.
    const std::optional<LeastSquaresAdjustment>& adjustment() const { return adjustment_; }

    QTableWidget* table() const { return table_; }

    // Adjusts again with the weights in the fields; false (and says why)
    // when a field holds no positive number or the traverse is refused.
    bool recompute();
    // Writes the listing "Pelgor_mnk.txt" into the working folder under its
    // lock; a failure shows the error box with its reason.
    bool writeListing();
    // Where a refusal or an error of the write is shown.
    void setBoundaryMessages(BoundaryMessages messages) { messages_ = std::move(messages); }

  signals:
    // The adjustment changed (it may be none); the sketch follows it.
    void adjusted();
    // A line for the window's status.
    void message(const QString& text);
    // The user chose station `index` (in traverse order) in the table.
    void stationChosen(std::size_t index);

  private:
    void adjust(const AdjustmentWeights& weights);
    void fillTable();

    std::filesystem::path folder_;
    std::shared_ptr<const ComputedTraverse> computed_;
    std::optional<LeastSquaresAdjustment> adjustment_;
    WeightFields* weights_;
    QLabel* summary_;
    QTableWidget* table_;
    BoundaryMessages messages_;
};

}  // namespace pelgor

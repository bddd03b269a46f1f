#include "app/system/network_table_view.hpp"

#include <QAbstractTableModel>
#include <QColor>
#include <QHeaderView>
#include <QItemSelection>
#include <QSortFilterProxyModel>
#include <algorithm>

namespace pelgor {

namespace {

constexpr int SortRole = Qt::UserRole;

}  // namespace

class NetworkTableModel : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void setTable(std::shared_ptr<const NetworkTable> table) {
        beginResetModel();
        table_ = std::move(table);
        endResetModel();
    }

    const NetworkTableRow& row(int r) const { return table_->rows[static_cast<std::size_t>(r)]; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->rows.size());
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !table_ ? 0 : static_cast<int>(table_->headers.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!table_ || orientation != Qt::Horizontal || role != Qt::DisplayRole) {
            return {};
        }
        return QString::fromStdString(table_->headers[static_cast<std::size_t>(section)]);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const NetworkTableRow& shown = row(index.row());
        if (static_cast<std::size_t>(index.column()) >= shown.cells.size()) {
            return {};
        }
        const NetworkCell& cell = shown.cells[static_cast<std::size_t>(index.column())];
        switch (role) {
            case Qt::DisplayRole:
                return QString::fromStdString(cell.text);
            case Qt::TextAlignmentRole:
                return cell.number ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
            case Qt::BackgroundRole:
                return shown.marked ? QVariant(QColor(255, 215, 160)) : QVariant();
            case SortRole:
                return cell.number ? QVariant(cell.value) : QVariant();
            default:
                return {};
        }
    }

  private:
    std::shared_ptr<const NetworkTable> table_;
};

namespace {

// Numbers by their value, before blanks and dashes; texts by their text.
class NetworkSortModel : public QSortFilterProxyModel {
  public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

  protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
        const QVariant a = left.data(SortRole);
        const QVariant b = right.data(SortRole);
        if (a.isValid() && b.isValid()) {
            return a.toDouble() < b.toDouble();
        }
        if (a.isValid() != b.isValid()) {
            return a.isValid();
        }
        return left.data().toString() < right.data().toString();
    }
};

}  // namespace

NetworkTableView::NetworkTableView(const char* objectName, QWidget* parent)
    : QTableView(parent), model_(new NetworkTableModel(this)), sorted_(new NetworkSortModel(this)) {
    setObjectName(QString::fromLatin1(objectName));
    sorted_->setSourceModel(model_);
    setModel(sorted_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(20);
    // Columns are sized on a sample of rows: measuring every row of a large
    // system takes long.
    horizontalHeader()->setResizeContentsPrecision(200);
    setSortingEnabled(true);
}

void NetworkTableView::showTable(std::shared_ptr<const NetworkTable> table) {
    // Unsorted: the rows in the order the table gives them.
    sorted_->sort(-1);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    model_->setTable(std::move(table));
    resizeColumnsToContents();
}

int NetworkTableView::rows() const {
    return sorted_->rowCount();
}

QString NetworkTableView::cellText(int row, int column) const {
    return sorted_->index(row, column).data().toString();
}

void NetworkTableView::selectRowsOfSheet(int sheet) {
    // Runs of neighbouring rows make one range each.
    QItemSelection selection;
    int first = -1;
    int runStart = -1;
    const int columns = sorted_->columnCount();
    const auto closeRun = [&](int end) {
        if (runStart >= 0) {
            selection.select(sorted_->index(runStart, 0), sorted_->index(end - 1, columns - 1));
            runStart = -1;
        }
    };
    for (int r = 0; r < sorted_->rowCount(); ++r) {
        const auto& sheets = model_->row(sorted_->mapToSource(sorted_->index(r, 0)).row()).sheets;
        if (std::find(sheets.begin(), sheets.end(), sheet) != sheets.end()) {
            first = first < 0 ? r : first;
            runStart = runStart < 0 ? r : runStart;
        } else {
            closeRun(r);
        }
    }
    closeRun(sorted_->rowCount());
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (first >= 0) {
        scrollTo(sorted_->index(first, 0));
    }
}

}  // namespace pelgor

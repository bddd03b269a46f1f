#include "app/system/network_table_widget.hpp"

#include <QHeaderView>
#include <QItemSelection>
#include <QTableWidget>
#include <algorithm>

namespace pelgor {

namespace {

constexpr int SortRole = Qt::UserRole;
constexpr int SheetsRole = Qt::UserRole + 1;

// Sorts numbers by their value, texts by their text.
class NetworkItem : public QTableWidgetItem {
  public:
    explicit NetworkItem(const NetworkCell& cell)
        : QTableWidgetItem(QString::fromStdString(cell.text)) {
        if (cell.number) {
            setData(SortRole, cell.value);
            setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }

    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(SortRole);
        const QVariant theirs = other.data(SortRole);
        if (mine.isValid() && theirs.isValid()) {
            return mine.toDouble() < theirs.toDouble();
        }
        if (mine.isValid() != theirs.isValid()) {
            return mine.isValid();  // numbers before blanks and dashes
        }
        return QTableWidgetItem::operator<(other);
    }
};

}  // namespace

QTableWidget* newNetworkTableWidget(const char* objectName) {
    auto* widget = new QTableWidget;
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    widget->verticalHeader()->setVisible(false);
    widget->verticalHeader()->setDefaultSectionSize(20);
    // Columns are sized on a sample of rows: measuring every row of a large
    // system takes long.
    widget->horizontalHeader()->setResizeContentsPrecision(200);
    return widget;
}

void fillNetworkTable(QTableWidget& widget, const NetworkTable& table) {
    widget.setSortingEnabled(false);
    widget.clear();
    widget.setColumnCount(static_cast<int>(table.headers.size()));
    QStringList headers;
    for (const auto& header : table.headers) {
        headers.push_back(QString::fromStdString(header));
    }
    widget.setHorizontalHeaderLabels(headers);
    widget.setRowCount(static_cast<int>(table.rows.size()));
    for (int r = 0; r < static_cast<int>(table.rows.size()); ++r) {
        const NetworkTableRow& row = table.rows[r];
        QVariantList sheets;
        for (const int sheet : row.sheets) {
            sheets.push_back(sheet);
        }
        for (int c = 0; c < static_cast<int>(row.cells.size()); ++c) {
            auto* item = new NetworkItem(row.cells[c]);
            item->setData(SheetsRole, sheets);
            if (row.marked) {
                item->setBackground(QColor(255, 215, 160));
            }
            widget.setItem(r, c, item);
        }
    }
    widget.resizeColumnsToContents();
    widget.setSortingEnabled(true);
    widget.horizontalHeader()->setSortIndicatorShown(false);
}

void selectRowsOfSheet(QTableWidget& widget, int sheet) {
    widget.clearSelection();
    // Runs of neighbouring rows make one range each.
    QItemSelection selection;
    int first = -1;
    int runStart = -1;
    const auto closeRun = [&](int end) {
        if (runStart >= 0) {
            selection.select(widget.model()->index(runStart, 0),
                             widget.model()->index(end - 1, widget.columnCount() - 1));
            runStart = -1;
        }
    };
    for (int r = 0; r < widget.rowCount(); ++r) {
        const QTableWidgetItem* item = widget.item(r, 0);
        if (item != nullptr && item->data(SheetsRole).toList().contains(sheet)) {
            first = first < 0 ? r : first;
            runStart = runStart < 0 ? r : runStart;
        } else {
            closeRun(r);
        }
    }
    closeRun(widget.rowCount());
    widget.selectionModel()->select(selection, QItemSelectionModel::Select);
    if (first >= 0) {
        widget.scrollToItem(widget.item(first, 0));
    }
}

}  // namespace pelgor

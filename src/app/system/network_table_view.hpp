#pragma once

#include <QTableView>
#include <memory>

#include "network_command/network_tables.hpp"

class QSortFilterProxyModel;

namespace pelgor {

class NetworkTableModel;

// A table of the system window: read-only, over a model of the table's
// rows (no item per cell, so a system of thousands of stations shows at
// once), sortable by a click on a header (numbers by their value), the
// marked rows tinted.
class NetworkTableView : public QTableView {
    Q_OBJECT
  public:
    explicit NetworkTableView(const char* objectName, QWidget* parent = nullptr);

    // Shows the table (none: empty), unsorted.
    void showTable(std::shared_ptr<const NetworkTable> table);
    int rows() const;
    // The text of a cell as shown, in the order shown.
    QString cellText(int row, int column) const;
    // Selects the rows of the sheet (and no other); the first one is scrolled to.
    void selectRowsOfSheet(int sheet);

  private:
    NetworkTableModel* model_;
    QSortFilterProxyModel* sorted_;
};

}  // namespace pelgor

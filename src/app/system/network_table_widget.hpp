#pragma once

#include "network_command/network_tables.hpp"

class QTableWidget;

namespace pelgor {

// A table of the system window: read-only, sortable by a click on a header
// (numbers by their value), the marked rows tinted. Each row keeps the
// sheets it belongs to for selectRowsOfSheet.
QTableWidget* newNetworkTableWidget(const char* objectName);
void fillNetworkTable(QTableWidget& widget, const NetworkTable& table);
// Selects the rows of the sheet (and no other); the first one is scrolled to.
void selectRowsOfSheet(QTableWidget& widget, int sheet);

}  // namespace pelgor

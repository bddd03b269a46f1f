#include "app/route_dialog.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelgor::boxes {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Moves the current row by `step` (−1 up, +1 down), keeping it current.
void moveCurrent(QListWidget& list, int step) {
    const int row = list.currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list.count()) {
        return;
    }
    QListWidgetItem* item = list.takeItem(row);
    list.insertItem(target, item);
    list.setCurrentRow(target);
}

}  // namespace

std::optional<std::vector<std::string>> chooseOrdered(QWidget* owner, const std::string& title,
                                                      const std::string& text,
                                                      const std::vector<std::string>& items) {
    QDialog dialog(owner);
    dialog.setWindowTitle(qt(title));
    auto* label = new QLabel(qt(text), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("RouteList"));
    list->setDragDropMode(QAbstractItemView::InternalMove);
    for (const std::string& name : items) {
        auto* item = new QListWidgetItem(qt(name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    list->setCurrentRow(0);
    auto* up = new QPushButton(QStringLiteral("Выше"), &dialog);
    auto* down = new QPushButton(QStringLiteral("Ниже"), &dialog);
    QObject::connect(up, &QPushButton::clicked, list, [list] { moveCurrent(*list, -1); });
    QObject::connect(down, &QPushButton::clicked, list, [list] { moveCurrent(*list, 1); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Импортировать ход"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list);
    listRow->addLayout(moves);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(new QLabel(
        QStringLiteral("Отметьте станции хода и расставьте их по порядку, от начальной до "
                       "конечной:"),
        &dialog));
    layout->addLayout(listRow);
    layout->addWidget(buttons);
    dialog.resize(560, 480);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    std::vector<std::string> route;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked) {
            route.push_back(list->item(row)->text().toStdString());
        }
    }
    return route;
}

}  // namespace pelgor::boxes

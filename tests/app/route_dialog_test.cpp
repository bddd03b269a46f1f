#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/route_dialog.hpp"

namespace pelgor {
namespace {

QPushButton* buttonNamed(QWidget* dialog, const QString& text) {
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

// Ticks the rows given, moves the last row up once and presses `accept`.
void answerWhenShown(const std::vector<int>& ticked, const QString& press) {
    QTimer::singleShot(0, [ticked, press] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("RouteList"));
        ASSERT_NE(list, nullptr);
        for (const int row : ticked) {
            list->item(row)->setCheckState(Qt::Checked);
        }
        list->setCurrentRow(list->count() - 1);
        buttonNamed(dialog, QStringLiteral("Выше"))->click();
        buttonNamed(dialog, press)->click();
    });
}

TEST(RouteDialog, GivesTheTickedSetupsInTheListsOrder) {
    const std::vector<std::string> setups = {"A1", "T1", "Q7", "T2", "B1"};
    answerWhenShown({0, 1, 3, 4}, QStringLiteral("Импортировать ход"));
    // B1 moved above T2: the route is A1, T1, B1, T2 (Q7 not ticked).
    EXPECT_EQ(boxes::chooseOrdered(nullptr, "Импорт GSI", "Сеть", setups),
              (std::vector<std::string>{"A1", "T1", "B1", "T2"}));

    answerWhenShown({0, 1}, QStringLiteral("Отмена"));
    EXPECT_EQ(boxes::chooseOrdered(nullptr, "Импорт GSI", "Сеть", setups), std::nullopt);
}

}  // namespace
}  // namespace pelgor

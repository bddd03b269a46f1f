#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "app/findings_box.hpp"

namespace pelgor::testing {
namespace {

// Runs `look` on the box once it is shown, then leaves it by Esc.
void whileShown(const std::function<void(QDialog&)>& look) {
    QTimer::singleShot(0, [look] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        look(*box);
        QTest::keyClick(box, Qt::Key_Escape);
    });
}

TEST(FindingsBox, ShowsEveryFindingInOneCopyableListWithTheProtocolOneClickAway) {
    std::vector<std::string> findings;
    for (int i = 1; i <= 25; ++i) {
        findings.push_back("Превышен допуск: станция T" + std::to_string(i));
    }
    const FindingsReport report{
        "Импорт GSI", "Превышений допусков: 25", findings, "Протокол", {"ПРОТОКОЛ", "строка 2"}};
    bool looked = false;
    whileShown([&](QDialog& box) {
        looked = true;
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Импорт GSI"));
        auto* list = box.findChild<QPlainTextEdit*>(QStringLiteral("FindingsList"));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->blockCount(), 25);
        EXPECT_EQ(list->document()->findBlockByNumber(24).text(),
                  QStringLiteral("Превышен допуск: станция T25"));

        box.findChild<QPushButton*>(QStringLiteral("FindingsCopy"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), list->toPlainText());

        auto* details = box.findChild<QPlainTextEdit*>(QStringLiteral("FindingsDetails"));
        ASSERT_NE(details, nullptr);
        EXPECT_FALSE(details->isVisible());
        box.findChild<QPushButton*>(QStringLiteral("FindingsDetailsButton"))->click();
        EXPECT_TRUE(details->isVisible());
        EXPECT_EQ(details->toPlainText(), QStringLiteral("ПРОТОКОЛ\nстрока 2"));
    });
    boxes::showFindings(nullptr, report);  // returns once Esc closed it
    EXPECT_TRUE(looked);
}

}  // namespace
}  // namespace pelgor::testing

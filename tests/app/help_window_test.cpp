#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "app/help_window.hpp"
#include "form/form_design.hpp"
#include "scripted_tf_main.hpp"

namespace pelgor::testing {
namespace {

QWidget* openGuide() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QStringLiteral("UserGuide") && top->isVisible()) {
            return top;
        }
    }
    return nullptr;
}

// The guide's text as the help window shows it: the Markdown of docs/, its
// sections and the message it explains.
void expectTheGuide(QWidget* guide) {
    ASSERT_NE(guide, nullptr);
    auto* text = guide->findChild<QTextBrowser*>(QStringLiteral("UserGuideText"));
    ASSERT_NE(text, nullptr);
    const QString shown = text->toPlainText();
    for (const char* part :
         {"Типичный порядок работы", "Ведомость Thdat.txt", "Допуски", "Схема хода и уравнивание",
          "Экспорт", "Что означают сообщения", "в каталоге не найден", "Виды ходов",
          "Системы ходов", "Импорт измерений", "Ведомость PDF и печать", "Рабочий каталог",
          "Командная строка", "Что означают числа уравнивания"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_FALSE(shown.contains(QStringLiteral("## ")));  // Markdown rendered, not shown raw
}

TEST(HelpWindow, F1AndTheQuestionButtonOpenTheUserGuide) {
    ScriptedTfMain window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(openGuide(), nullptr);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F1);
    QWidget* guide = openGuide();
    expectTheGuide(guide);
    guide->close();
    QApplication::processEvents();
    ASSERT_EQ(openGuide(), nullptr);

    // "?" stands left of "Схема хода" and covers no control of the form.
    auto* help = window.findChild<QPushButton*>(QStringLiteral("HelpButton"));
    auto* sketch = window.findChild<QPushButton*>(QStringLiteral("SketchButton"));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(sketch, nullptr);
    EXPECT_EQ(help->geometry().top(), sketch->geometry().top());
    EXPECT_LT(help->geometry().right(), sketch->geometry().left());
    for (const ControlDesign& design : formDesign()) {
        if (window.widget(design.control)->isVisible()) {
            EXPECT_FALSE(window.widget(design.control)->geometry().intersects(help->geometry()))
                << controlName(design.control);
        }
    }
    help->click();
    expectTheGuide(openGuide());
    openGuide()->close();
}

// The heading at the top of the guide's view.
QString sectionShown(QWidget* guide) {
    auto* text = guide->findChild<QTextBrowser*>(QStringLiteral("UserGuideText"));
    return text->textCursor().block().text();
}

TEST(HelpWindow, EachWindowOpensItsSectionAndTheGuideClosesByButtonAndEsc) {
    for (const std::string_view section : {guide_section::MainWindow, guide_section::Sketch,
                                           guide_section::System, guide_section::GsiImport}) {
        SCOPED_TRACE(std::string(section));
        showUserGuide(nullptr, section);
        QWidget* guide = openGuide();
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(sectionShown(guide).toStdString(), section);
        auto* text = guide->findChild<QTextBrowser*>(QStringLiteral("UserGuideText"));
        EXPECT_GT(text->verticalScrollBar()->value(), 0);  // scrolled down to it
    }
    auto* close = openGuide()->findChild<QPushButton*>(QStringLiteral("UserGuideClose"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), QStringLiteral("Закрыть"));
    close->click();
    QApplication::processEvents();
    EXPECT_EQ(openGuide(), nullptr);

    showUserGuide(nullptr);
    QWidget* guide = openGuide();
    ASSERT_NE(guide, nullptr);
    guide->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(guide));
    QTest::keyClick(guide, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(openGuide(), nullptr);
}

}  // namespace
}  // namespace pelgor::testing

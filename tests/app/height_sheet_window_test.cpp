#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>

#include "app/height_sheet_window.hpp"
#include "form/form_design.hpp"
#include "scripted_tf_main.hpp"
#include "support/example_height_sheet.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor::testing {
namespace {

// The button waits for a folder; its window shows the sheet beside the
// height sheet and saves what is typed through the normalization, or
// says in a message why not and keeps the text.
TEST(HeightSheetWindowTest, TypesAndSavesTheHeightSheetBesideTheSheet) {
    TempFolder folder;
    folder.write("Obcat.txt", readTestData("example/Obcat.normal.txt"));
    folder.write("Thdat.txt", readTestData("example/Thdat.normal.txt"));
    ScriptedTfMain main;
    auto* button = main.findChild<QPushButton*>(QStringLiteral("HeightSheetButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->isEnabled());
    main.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(main.widget(Control::Button1))->click();
    main.messages.clear();
    ASSERT_TRUE(button->isEnabled());
    button->click();
    auto* window = main.findChild<HeightSheetWindow*>();
    ASSERT_NE(window, nullptr);
    auto* typed = window->findChild<QPlainTextEdit*>(QStringLiteral("HeightSheetText"));
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->toPlainText().isEmpty());

    typed->setPlainText(QStringLiteral("pp1111 T1 накл 1 61 0 1.45 1.6"));
    EXPECT_FALSE(window->save());
    ASSERT_EQ(main.messages.size(), 1U);
    EXPECT_NE(main.messages[0].find("минуты 61"), std::string::npos) << main.messages[0];
    EXPECT_EQ(typed->toPlainText(), QStringLiteral("pp1111 T1 накл 1 61 0 1.45 1.6"));
    EXPECT_FALSE(std::filesystem::exists(folder / "Thdat_h.txt"));

    typed->setPlainText(QString::fromStdString(ExampleHeightSheet));
    ASSERT_TRUE(window->save());
    const std::string saved = folder.read("Thdat_h.txt");
    std::string shown = saved;
    std::erase(shown, '\r');  // the pane shows the lines without their CR
    EXPECT_EQ(typed->toPlainText().toStdString(), shown);
    EXPECT_NE(saved.find("      T7   pp5555 прев      0.950\r\n"), std::string::npos);
}

}  // namespace
}  // namespace pelgor::testing

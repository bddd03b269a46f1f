#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/scripted_tf_main.hpp"
#include "core/text.hpp"
#include "form/form_design.hpp"
#include "gsi/gsi_test_file.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

TEST(GsiImportButton, StandsClearOfTheFormAndImportsThePickedFile) {
    testing::ScriptedTfMain window;
    auto* button = window.findChild<QPushButton*>(QStringLiteral("GsiImportButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Импорт измерений…"));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    for (const ControlDesign& design : formDesign()) {
        if (window.widget(design.control)->isVisible()) {
            EXPECT_FALSE(window.widget(design.control)->geometry().intersects(button->geometry()))
                << controlName(design.control);
        }
    }
    auto* sketch = window.findChild<QPushButton*>(QStringLiteral("SketchButton"));
    ASSERT_NE(sketch, nullptr);
    EXPECT_FALSE(sketch->geometry().intersects(button->geometry()));

    testing::TempFolder folder;
    folder.write("HOD1.GSI", testing::gsiFile(testing::testExampleTraverse(), {}));
    window.picks.push_back(folder / "HOD1.GSI");
    button->click();
    const std::string sheet = testing::readTestData("example/Thdat.normal.txt");
    EXPECT_EQ(folder.read("Thdat.txt"), sheet);
    EXPECT_EQ(window.paneLines(Control::Memo2), splitLines(sheet));
    EXPECT_EQ(window.paneLines(Control::Memo3), splitLines(folder.read("Pelgor_gsi.txt")));
    ASSERT_FALSE(window.messages.empty());
    EXPECT_TRUE(
        window.messages.back().starts_with("Ведомость Thdat.txt записана из файла HOD1.GSI"));
}

}  // namespace
}  // namespace pelgor

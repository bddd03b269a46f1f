#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/help_texts.hpp"
#include "app/project_memory.hpp"
#include "app/sketch/sketch_window.hpp"
#include "form/form_design.hpp"
#include "scripted_tf_main.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor::testing {
namespace {

using enum Control;

void press(TfMain& window, Control control) {
    qobject_cast<QPushButton*>(window.widget(control))->click();
}

int visibleSketches(const TfMain& window) {
    int visible = 0;
    for (const SketchWindow* sketch : window.findChildren<SketchWindow*>()) {
        visible += sketch->isVisible() ? 1 : 0;
    }
    return visible;
}

// A folder with the test example's catalogue and sheet.
void writeExample(const TempFolder& folder) {
    folder.write("Obcat.txt", readTestData("example/Obcat.typed.txt"));
    folder.write("Thdat.txt", readTestData("example/Thdat.typed.txt"));
}

// After a computation, with its sketch open, the control changes the folder:
// everything of the old one is gone as after a restart, and the new one is
// applied with its header.
TEST(WorkingFolderChange, StartsAfreshInTheChosenFolder) {
    TempFolder first;
    TempFolder second;
    writeExample(first);
    writeExample(second);
    second.write("Pelgor_header.txt", "Объект: Мост через Миасс\r\n");

    ScriptedTfMain window;
    window.show();
    window.picks.push_back(first / "Obcat.txt");
    press(window, Button1);
    window.setText(Edit24, "45");
    press(window, Button3);
    ASSERT_EQ(window.form.session.AuthorizationMarker, "kzm");
    ASSERT_TRUE(window.isEnabled(Button6));
    window.findChild<QPushButton*>(QStringLiteral("SketchButton"))->click();
    ASSERT_EQ(visibleSketches(window), 1);

    window.messages.clear();
    auto* control = window.findChild<QToolButton*>(QStringLiteral("WorkingFolderButton"));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(), QStringLiteral("Рабочий каталог…"));
    window.picks.push_back(second.path());
    control->click();
    QApplication::processEvents();

    EXPECT_EQ(window.form.session.WorkingDirectory, second.path().string());
    EXPECT_TRUE(window.form.session.AuthorizationMarker.empty());
    EXPECT_EQ(window.form.session.LastComputation, nullptr);
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_TRUE(window.messages.front().starts_with("Рабочий каталог сеанса:\n" +
                                                    second.path().string() + "\n"));
    EXPECT_EQ(window.text(Label34), "Рабочий каталог: " + second.path().string());
    EXPECT_TRUE(window.isEnabled(Button3));
    EXPECT_FALSE(window.isEnabled(Button6));  // as before the first computation
    EXPECT_FALSE(window.isEnabled(Button18));
    EXPECT_EQ(window.text(Edit24), designOf(Edit24).text);
    EXPECT_EQ(window.text(Edit6), "Мост через Миасс");
    EXPECT_EQ(window.paneLines(Memo3), initialPaneLines(Memo3));
    EXPECT_EQ(window.paneLines(Memo1), initialPaneLines(Memo1));
    EXPECT_EQ(visibleSketches(window), 0);

    // The first folder is the newest of the others in the menu, and takes
    // the window back there.
    EXPECT_EQ(recentWorkingFolders().at(0), second.path().string());
    EXPECT_EQ(recentWorkingFolders().at(1), first.path().string());
    QMenu* menu = control->menu();
    emit menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(1)->text().toStdString(), first.path().string());
    menu->actions().at(1)->trigger();
    EXPECT_EQ(window.form.session.WorkingDirectory, first.path().string());
    EXPECT_EQ(window.text(Edit6), designOf(Edit6).text);  // no header kept there

    // A cancelled picker changes nothing.
    control->click();
    EXPECT_EQ(window.form.session.WorkingDirectory, first.path().string());
}

// Started with a folder, the window opens it as a choice of the folder
// would: the controls that follow the working folder are enabled at once.
TEST(WorkingFolderChange, AStartFolderEnablesTheFoldersControls) {
    TempFolder folder;
    writeExample(folder);
    ScriptedTfMain window;
    window.show();
    auto* system = window.findChild<QPushButton*>(QStringLiteral("SystemButton"));
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isEnabled());
    window.openAtStart(folder.path());
    EXPECT_EQ(window.form.session.WorkingDirectory, folder.path().string());
    EXPECT_TRUE(system->isEnabled());
}

}  // namespace
}  // namespace pelgor::testing

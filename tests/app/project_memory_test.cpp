#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>

#include "app/project_memory.hpp"
#include "form/form_design.hpp"
#include "scripted_tf_main.hpp"
#include "support/temp_folder.hpp"

namespace pelgor::testing {
namespace {

// Choosing a folder that keeps a report header fills the header fields, and
// the folder becomes the one the pickers of a later start open in.
TEST(ProjectMemory, AChosenFolderBringsItsHeaderAndIsWhereTheNextStartOpens) {
    TempFolder folder;
    folder.write("Obcat.txt", "     1\r\n      p1      1.000       2.000    3.000\r\n");
    folder.write("Pelgor_header.txt", "Объект: Мост через Миасс\r\nПроверил: В.В. Сидоров\r\n");

    ScriptedTfMain window;
    window.picks.push_back(folder / "Obcat.txt");
    qobject_cast<QPushButton*>(window.widget(Control::Button1))->click();
    EXPECT_EQ(window.text(Control::Edit6), "Мост через Миасс");
    EXPECT_EQ(window.text(Control::Edit13), "В.В. Сидоров");
    EXPECT_EQ(window.text(Control::Edit8), designOf(Control::Edit8).text);

    std::filesystem::current_path("/");
    enterLastWorkingFolder();
    EXPECT_EQ(std::filesystem::current_path(), folder.path());
    std::filesystem::current_path("/");
}

}  // namespace
}  // namespace pelgor::testing

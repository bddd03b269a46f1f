#include <gtest/gtest.h>

#include <string>

#include "commands/handler_table.hpp"
#include "form/main_form.hpp"
#include "form/working_directory.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

// An angle whose degrees, minutes or seconds would fill their fixed field
// (no surveyor measures 712 minutes, but one may type it) is out of range: the
// normalization refuses it naming the line, before the sheet is rewritten.
TEST(RefilledFields, AnAngleThatWouldFillItsFieldIsRefusedBeforeTheRewrite) {
    struct Case {
        const char* name;
        std::string angle;
        std::string fault;
    };
    const Case cases[] = {
        {"minutes", "T1 232 712 24", "минуты 712 вне пределов 0–59"},
        {"seconds", "T1 232 8 143", "секунды 143 вне пределов 0–59.9"},
        {"degrees", "Station8 1000 8 14", "градусы 1000 вне пределов 0–360"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder folder;
        testing::RecordingWindow window;
        MainForm form(window, handlerTable());
        form.FormCreate();
        form.session.WorkingDirectory = folder.path().string();
        EnableSessionCommands(form);
        std::string sheet = testing::readTestData("example/Thdat.typed.txt");
        const std::string typedAngle = "T1       232 31 48";
        ASSERT_NE(sheet.find(typedAngle), std::string::npos);
        sheet.replace(sheet.find(typedAngle), typedAngle.size(), c.angle);
        folder.write("Thdat.txt", sheet);

        EXPECT_EQ(form.perform(Control::Button8), ClickOutcome::Stopped);
        EXPECT_EQ(folder.read("Thdat.txt"), sheet);
        ASSERT_EQ(window.messages().size(), 1u);
        EXPECT_NE(window.messages()[0].find(c.fault), std::string::npos) << window.messages()[0];
        EXPECT_EQ(window.messages()[0].rfind("Проверить угол, строка ", 0), 0u);
    }
}

}  // namespace
}  // namespace pelgor

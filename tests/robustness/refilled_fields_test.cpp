#include <gtest/gtest.h>

#include <string>

#include "commands/handler_table.hpp"
#include "core/main_form.hpp"
#include "core/working_directory.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

// An angle whose degrees, minutes or seconds fill their fixed field (no
// surveyor measures 712 minutes, but one may type it). The computation runs
// the sheet normalization before each of its stages, so a rewritten sheet
// must read back as itself: the full field keeps one blank in front instead
// of running into the field before it.
TEST(RefilledFields, ASecondSheetNormalizationKeepsTheSheet) {
    struct Case {
        const char* name;
        std::string angle;
        std::string normalLine;
    };
    const Case cases[] = {
        {"minutes", "T1 232 712 24", "      T1 232 712 24.0"},
        {"seconds", "T1 232 8 143", "      T1 232  8 143.0"},
        {"degrees", "Station8 1000 8 14", "Station8 1000  8 14.0"},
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

        ASSERT_EQ(form.perform(Control::Button8), ClickOutcome::Completed);
        const std::string normal = folder.read("Thdat.txt");
        EXPECT_NE(normal.find("\r\n" + c.normalLine + "\r\n"), std::string::npos) << normal;
        ASSERT_EQ(form.perform(Control::Button8), ClickOutcome::Completed);
        EXPECT_EQ(folder.read("Thdat.txt"), normal);
        EXPECT_EQ(form.session.StationCount, 7);
    }
}

}  // namespace
}  // namespace pelgor

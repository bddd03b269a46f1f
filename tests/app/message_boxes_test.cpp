#include <gtest/gtest.h>

#include "app/message_boxes.hpp"

namespace pelgor::testing {
namespace {

TEST(NameFilterTest, ShowsThePatternsTheWayTheFileDialogParsesThem) {
    struct Case {
        const char* name;
        FileFilter filter;
        const char* expected;
    };
    const Case cases[] = {
        {"semicolon_list_becomes_blanks",
         {"Текстовые файлы (*.txt;*.bak)", {"*.txt", "*.bak"}},
         "Текстовые файлы (*.txt *.bak)"},
        {"all_files_match_names_without_a_dot", {"Все файлы (*.*)", {"*"}}, "Все файлы (*)"},
        {"caption_without_brackets", {"Ведомость", {"Thdat.txt"}}, "Ведомость (Thdat.txt)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boxes::nameFilter(c.filter).toStdString(), c.expected);
    }
}

}  // namespace
}  // namespace pelgor::testing

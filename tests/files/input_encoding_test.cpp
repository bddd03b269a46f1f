#include "files/input_encoding.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace pelgor {
namespace {

const std::string Mark = "\xEF\xBB\xBF";

TEST(RemoveByteOrderMarks, TakesOutEveryMarkIncludingOnesThatFormWhenInnerOnesGo) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"", ""},
        {"     7\r\n", "     7\r\n"},
        {Mark + "7\r\n", "7\r\n"},
        {"p " + Mark + "22\r\n" + Mark + "T1", "p 22\r\nT1"},
        {Mark + Mark, ""},
        {"\xEF\xBB" + Mark + "\xBF", ""},
        {"x\xEF\xBB\xEF\xBB" + Mark + "\xBF\xBFy", "xy"},
        {"\xEF\xBB", "\xEF\xBB"},
        {"Ё" + Mark + "ё", "Ёё"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        removeByteOrderMarks(text);
        EXPECT_EQ(text, c.expected) << testing::PrintToString(c.text);
    }
}

// Whatever the bytes, no mark is left, so a second removal changes nothing:
// the normalizations rely on this to give the same file on their next run.
TEST(RemoveByteOrderMarks, LeavesNoMarkInAnyText) {
    std::mt19937 random(7);
    const char alphabet[] = {'\xEF', '\xBB', '\xBF', 'a'};
    for (int i = 0; i < 100000; ++i) {
        std::string text(random() % 24, ' ');
        for (char& c : text) {
            c = alphabet[random() % 4];
        }
        removeByteOrderMarks(text);
        ASSERT_EQ(text.find(Mark), std::string::npos) << testing::PrintToString(text);
    }
}

}  // namespace
}  // namespace pelgor

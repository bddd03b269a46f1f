#include "core/text.hpp"

#include <gtest/gtest.h>

namespace pelgor {
namespace {

TEST(Trimmed, RemovesBlanksAndControlCharactersAtBothEndsOnly) {
    EXPECT_EQ(trimmed("  \t pp1111 \r\n"), "pp1111");
    EXPECT_EQ(trimmed("a b"), "a b");
    EXPECT_EQ(trimmed(std::string_view("\0x\x1f", 3)), "x");
    EXPECT_EQ(trimmed(" \t "), "");
    EXPECT_EQ(trimmed("Пункт "), "Пункт");  // bytes above 127 are kept
}

TEST(RightAligned, CountsBytesSoACyrillicLetterTakesTwo) {
    EXPECT_EQ(rightAligned("All", 8), "     All");
    EXPECT_EQ(rightAligned("Пп1", 8), "   Пп1");  // 5 bytes
    EXPECT_EQ(rightAligned("BazaKZM01", 8), "BazaKZM01");
    EXPECT_EQ(rightAligned("", 3), "   ");
}

TEST(CutToBytes, NeverSplitsACharacter) {
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view expected;
    };
    const Case cases[] = {
        {"ascii_longer_than_field", "BazaKZM0123", "BazaKZM0"},
        {"ascii_exactly_eight", "BazaKZM0", "BazaKZM0"},
        {"four_cyrillic_letters_fill_it", "ПунктА", "Пунк"},
        {"two_byte_letter_across_the_cut", "abcdefgЖ", "abcdefg"},
        {"three_byte_character_across_the_cut", "abcdef€", "abcdef"},  // € is 3 bytes
        {"three_byte_character_ending_at_the_cut", "abcde€x", "abcde€"},
        {"short_text_unchanged", "T1", "T1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cutToBytes(c.text, 8), c.expected);
    }
}

TEST(PointName, TrimsThenCuts) {
    EXPECT_EQ(pointName("   BazaKZM0xyz  "), "BazaKZM0");
    EXPECT_EQ(pointName("  pp1111"), "pp1111");
}

TEST(Utf8Length, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8Length("pp1111"), 6u);
    EXPECT_EQ(utf8Length("Пункт"), 5u);
    EXPECT_EQ(utf8Length("a€b"), 3u);
}

TEST(SplitLines, EndsLinesAtCrLfLfOrCr) {
    struct Case {
        const char* name;
        std::string_view text;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"crlf_line_endings", "a\r\nb\r\n", {"a", "b"}},
        {"unix_line_endings", "a\nb\n", {"a", "b"}},
        {"old_mac_line_endings", "a\rb\r", {"a", "b"}},
        {"mixed_line_endings", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no_final_line_break", "a\r\nb", {"a", "b"}},
        {"empty_lines_kept", "a\n\n\r\n\rb", {"a", "", "", "", "b"}},
        {"lf_cr_is_two_breaks", "a\n\rb", {"a", "", "b"}},
        {"empty_text", "", {}},
        {"only_a_line_break", "\r\n", {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(splitLines(c.text), c.expected);
    }
}

TEST(JoinLinesCrLf, EndsEveryLineWithCrLf) {
    EXPECT_EQ(joinLinesCrLf({"     7", "", "x"}), "     7\r\n\r\nx\r\n");
    EXPECT_EQ(joinLinesCrLf({}), "");
    for (std::string_view text : {"", "a", "a\r\nb", "a\nb\n", "a\rb\r\r\nc", "\n\n", "x\r"}) {
        EXPECT_EQ(withCrLfLineEnds(text), joinLinesCrLf(splitLines(text))) << text;
    }
}

}  // namespace
}  // namespace pelgor

#include "files/normalization_text.hpp"

#include <gtest/gtest.h>

namespace pelgor {
namespace {

struct TextCase {
    const char* name;
    std::string_view input;
    std::string_view expected;
};

struct BoolCase {
    const char* name;
    std::string_view input;
    bool expected;
};

TEST(IsNumberText, AcceptsSignedDecimalsWithAtMostOnePoint) {
    const BoolCase cases[] = {
        {"trailing_point", "5.", true},
        {"leading_point", ".5", true},
        {"negative", "-0.5", true},
        {"plus_sign", "+12", true},
        {"many_decimals", "593718.9500001", true},
        {"empty", "", false},
        {"exponent", "1e5", false},
        {"comma", "1,5", false},
        {"two_points", "1.2.3", false},
        {"lone_sign", "-", false},
        {"lone_point", ".", false},
        {"sign_and_point", "+.", false},
        {"two_signs", "--1", false},
        {"trailing_tab", "1.5\t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNumberText(c.input), c.expected);
    }
}

TEST(IsValidPointName, AcceptsLettersDigitsHyphenUnderscoreAndNonAscii) {
    const BoolCase cases[] = {
        {"latin_and_digits", "pp1111", true},
        {"eight_characters", "BazaKZM0", true},
        {"hyphen_and_underscore", "A-1_b", true},
        {"cyrillic_eight_characters", "Пункт123", true},  // 13 bytes, 8 characters
        {"empty", "", false},
        {"nine_characters", "BazaKZM01", false},
        {"point", "pp.1", false},
        {"slash", "pp/1", false},
        {"blank", "pp 1", false},
        {"tab", "pp\t1", false},
        {"quote", "\"pp1\"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsValidPointName(c.input), c.expected);
    }
}

TEST(PadLeftToWidth, CountsCharactersNotBytes) {
    EXPECT_EQ(PadLeftToWidth("All", 8), "     All");
    EXPECT_EQ(PadLeftToWidth("Пункт", 8), "   Пункт");
    EXPECT_EQ(PadLeftToWidth("BazaKZM01", 8), "BazaKZM01");
    EXPECT_EQ(PadLeftToWidth("", 2), "  ");
}

TEST(RoundToThreeDecimals, RoundsHalvesToEvenOnTheText) {
    const TextCase cases[] = {
        {"below_half", "1.23449", "1.234"},
        {"half_even_stays", "1.2345", "1.234"},
        {"half_odd_rounds_up", "1.2355", "1.236"},
        {"above_half", "1.23451", "1.235"},
        {"carry_into_whole_negative", "-0.9996", "-1.000"},
        {"short_plus_kept", "+2.5", "+2.5"},
        {"long_plus_dropped", "+2.50049", "2.500"},
        {"exact_half_even_third_digit", "2.0005", "2.000"},
        {"exact_half_odd_third_digit", "2.0015", "2.002"},
        {"half_followed_by_zeros", "2.00150000", "2.002"},
        {"zeros_only_rest", "2.0010000", "2.001"},
        {"no_point", "588240", "588240"},
        {"three_decimals", "588240.000", "588240.000"},
        {"no_whole_part", ".99951", "1.000"},
        {"carry_through_every_digit", "9999.9999", "10000.000"},
        // Longer than a 64-bit integer: the carry works on the digits.
        {"twenty_one_digits", "123456789012345678901.9996", "123456789012345678902.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundToThreeDecimals(c.input), c.expected);
    }
}

TEST(IncrementLastDigit, AddsOneInTheLastPlaceKeepingTheDecimals) {
    const TextCase cases[] = {
        {"carry_to_whole", "0.999", "1.000"},
        {"carry_widens", "9.999", "10.000"},
        {"from_zero", "0.000", "0.001"},
        {"no_whole_part", ".999", "1.000"},
        {"plain", "12.345", "12.346"},
        {"integer", "999", "1000"},
        {"integer_leading_zeros", "0099", "100"},
        {"beyond_64_bits", "99999999999999999999", "100000000000000000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IncrementLastDigit(c.input), c.expected);
    }
}

TEST(ReverseWords, JoinsTheWordsBackwardsWithSingleBlanks) {
    const TextCase cases[] = {
        {"catalogue_point", "  pp1111  593718.950 2324953.470    225.123",
         "225.123 2324953.470 593718.950 pp1111"},
        {"tabs_and_control_characters_separate", "T1\t232\r31 \x01 48", "48 31 232 T1"},
        {"one_word", "  pp2222 ", "pp2222"},
        {"cyrillic_words", "Пункт 1,5", "1,5 Пункт"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReverseWords(c.input), c.expected);
    }
}

TEST(FirstCharacters, CutsAfterWholeCharacters) {
    EXPECT_EQ(firstCharacters("BazaKZM0xyz", 8), "BazaKZM0");
    EXPECT_EQ(firstCharacters("ПунктыСети", 8), "ПунктыСе");
    EXPECT_EQ(firstCharacters("T1", 8), "T1");
}

}  // namespace
}  // namespace pelgor

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gsi/gsi_words.hpp"
#include "raw/raw_refusal.hpp"

namespace pelgor::gsi {
namespace {

using namespace std::string_literals;

struct UnitCase {
    const char* name;
    const char* block;  // one word after a point name
    double expected;
    bool isAngle;
};

// Every unit of both word lengths, read from words as instruments write them.
const UnitCase UnitCases[] = {
    {"gon_narrow", "110001+0000A110 21.102+12345670", 123.4567 * 0.9, true},
    {"gon_wide", "*110001+000000000000A110 21.102+0000000012345670", 123.4567 * 0.9, true},
    {"decimal_degrees", "110001+0000A110 21.103+12345670", 123.4567, true},
    {"sexagesimal", "110001+0000A110 21.104+12345123", 123 + 45 / 60.0 + 12.3 / 3600, true},
    {"sexagesimal_wide", "*110001+000000000000A110 22.104+0000000027014596",
     270 + 14 / 60.0 + 59.6 / 3600, true},
    {"mil", "110001+0000A110 21.105+32001234", 3200.1234 * 360 / 6400, true},
    {"negative_angle", "110001+0000A110 21.103-00100000", -1.0, true},
    {"millimetres", "110001+0000A110 31..00+00123456", 123.456, false},
    {"feet_thousandths", "110001+0000A110 31..01+00123456", 123.456 * 0.3048, false},
    {"tenths_of_millimetre", "110001+0000A110 32..06+01234567", 123.4567, false},
    {"feet_ten_thousandths", "110001+0000A110 32..07+01234567", 123.4567 * 0.3048, false},
    {"hundredths_of_millimetre", "110001+0000A110 32..08+12345678", 123.45678, false},
    {"sixteen_digits", "*110001+000000000000A110 84..18+1234567890123456", 12345678901.23456,
     false},
};

TEST(GsiWords, EveryUnitOfBothWordLengths) {
    for (const UnitCase& row : UnitCases) {
        SCOPED_TRACE(row.name);
        const std::string text = std::string(row.block) + "\r\n";
        const std::vector<GsiBlock> blocks = readGsiBlocks(text);
        ASSERT_EQ(blocks.size(), 1u);
        const GsiBlock& block = blocks.front();
        EXPECT_EQ(block.wide, row.block[0] == '*');
        ASSERT_EQ(block.words.size(), 2u);
        EXPECT_EQ(pointName(block.words[0]), "A110");
        const double value =
            row.isAngle ? angleDegrees(block.words[1], 1) : lengthMetres(block.words[1], 1);
        EXPECT_NEAR(value, row.expected, std::abs(row.expected) * 1e-15 + 1e-12);
    }
}

TEST(GsiWords, BlocksAreReadLineByLineWithTheirNumbers) {
    const std::string text =
        "\xEF\xBB\xBF"
        "410001+00000001 42....+00000pp1 43....+0001.550 \r\n"
        "\r\n"
        "110002+00000T01 21.102+12345670 22.102+10000000 31..00+00012345 \n"
        "*110003+00000000000000T1 21.102+0000000012345670\r";
    const std::vector<GsiBlock> blocks = readGsiBlocks(text);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_TRUE(blocks[0].isCodeBlock());
    EXPECT_EQ(pointName(*blocks[0].find(42)), "pp1");
    EXPECT_DOUBLE_EQ(codeBlockLength(*blocks[0].find(43), 1), 1.55);
    EXPECT_EQ(blocks[1].line, 3u);
    EXPECT_FALSE(blocks[1].isCodeBlock());
    EXPECT_EQ(blocks[1].words.size(), 4u);
    EXPECT_EQ(pointName(*blocks[1].find(11)), "T01");
    EXPECT_EQ(blocks[2].line, 4u);
    EXPECT_TRUE(blocks[2].wide);
    EXPECT_EQ(pointName(*blocks[2].find(11)), "T1");
    EXPECT_EQ(blocks[2].find(22), nullptr);
}

struct RefusalCase {
    const char* name;
    std::string text;
    std::string message;
};

std::string refusalOf(const std::string& text, bool readValues) {
    try {
        for (const GsiBlock& block : readGsiBlocks(text)) {
            if (readValues) {
                angleDegrees(block.words[1], block.line);
            }
        }
    } catch (const raw::RawRefusal& refusal) {
        return refusal.what();
    }
    return "";
}

TEST(GsiWords, LinesThatAreNotGsiAreRefusedNamingTheLine) {
    const std::string good = "110001+0000A110 21.102+12345670\r\n";
    const RefusalCase cases[] = {
        {"text_line", good + "Station A, instrument 1.55\r\n",
         "Строка 2 файла GSI не является блоком GSI (слово 1): \"Station\""},
        {"short_word", good + good + "110003+0000A110 21.102+1234567\r\n",
         "Строка 3 файла GSI не является блоком GSI (слово 2): \"21.102+1234567\""},
        {"wide_word_without_star", "110001+000000000000A110\r\n",
         "Строка 1 файла GSI не является блоком GSI (слово 1): \"110001+000000000000A110\""},
        {"narrow_word_with_star", "*110001+0000A110 21.102+12345670\r\n",
         "Строка 1 файла GSI не является блоком GSI (слово 1): \"110001+0000A110\""},
        {"no_sign", "110001 0000A110\r\n",
         "Строка 1 файла GSI не является блоком GSI (слово 1): \"110001\""},
        {"utf16_text",
         "\xff\xfe"
         "1\x00"
         "1\x00\r\n"s,
         "Строка 1 файла GSI не является блоком GSI (слово 1)"},
    };
    for (const RefusalCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusalOf(row.text, false), row.message);
    }
}

TEST(GsiWords, WordsThatCannotBeReadAreRefusedNamingTheWord) {
    const RefusalCase cases[] = {
        {"angle_unit_of_a_length", "110001+0000A110 21.100+12345670\r\n",
         "Строка 1 файла GSI, слово \"21.100+12345670\": единица измерения угла \"0\" программе "
         "неизвестна"},
        {"unit_nine", "110001+0000A110 21.109+12345670\r\n",
         "Строка 1 файла GSI, слово \"21.109+12345670\": единица измерения угла \"9\" программе "
         "неизвестна"},
        {"no_unit", "110001+0000A110 21....+12345670\r\n",
         "Строка 1 файла GSI, слово \"21....+12345670\": единица измерения угла \".\" программе "
         "неизвестна"},
        {"minutes_beyond_59", "110001+0000A110 21.104+12360000\r\n",
         "Строка 1 файла GSI, слово \"21.104+12360000\": минуты или секунды больше 59"},
        {"letters_for_digits", "110001+0000A110 21.102+1234567A\r\n",
         "Строка 1 файла GSI, слово \"21.102+1234567A\": вместо числа \"1234567A\""},
    };
    for (const RefusalCase& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusalOf(row.text, true), row.message);
    }
    const std::vector<GsiBlock> lengths = readGsiBlocks("110001+0000A110 31..02+00012345\r\n");
    EXPECT_THROW(lengthMetres(lengths.front().words[1], 1), raw::RawRefusal);
}

}  // namespace
}  // namespace pelgor::gsi

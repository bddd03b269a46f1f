#include "core/text_reader.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/errors.hpp"

namespace pelgor {
namespace {

TEST(ParseFileNumber, AcceptsPointDecimalsOnly) {
    struct Case {
        const char* text;
        bool accepted;
        double value;
    };
    const Case cases[] = {
        {"125.122", true, 125.122}, {"-0.5", true, -0.5}, {"+12", true, 12}, {"5.", true, 5},
        {".5", true, 0.5},          {"1e3", true, 1000},  {"-0", true, 0},   {"1,5", false, 0},
        {"1.2.3", false, 0},        {"", false, 0},       {"-", false, 0},   {".", false, 0},
        {"0x10", false, 0},         {"inf", false, 0},    {"NaN", false, 0}, {"1e400", false, 0},
        {"1e", false, 0},           {"12abc", false, 0},  {"++1", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -99;
        EXPECT_EQ(parseFileNumber(c.text, value), c.accepted);
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(value, c.value);
        }
    }
}

// std::from_chars on the text, after one leading "+" that it does not take.
bool referenceParse(std::string_view text, double& value) {
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('+') || text.starts_with('-')) {
            return false;
        }
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

// Short decimals take a faster road than std::from_chars; they must give the
// same double to the last bit, and the same refusals, on every text made of
// digits, points and signs, and on the coordinates files hold.
TEST(ParseFileNumber, AgreesWithTheGeneralConversionBitForBit) {
    std::mt19937_64 random(20261216);
    const auto check = [](const std::string& text) {
        double fast = 0;
        double reference = 0;
        const bool accepted = parseFileNumber(text, fast);
        ASSERT_EQ(accepted, referenceParse(text, reference)) << text;
        if (accepted) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(reference))
                << text;
        }
    };
    constexpr std::string_view Alphabet = "0123456789012345678901234567890123456789.-+";
    for (int i = 0; i < 200000; ++i) {
        std::string text(1 + random() % 20, ' ');
        for (char& c : text) {
            c = Alphabet[random() % Alphabet.size()];
        }
        check(text);
    }
    for (int i = 0; i < 200000; ++i) {
        const int decimals = static_cast<int>(random() % 8);
        const double value = static_cast<double>(random() % 100000000000) / 1000.0;
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, (i % 2 ? -value : value),
                                       std::chars_format::fixed, decimals);
        check(std::string(buffer, end.ptr));
    }
}

TEST(TextReader, ReadsFixedFieldsNumbersAndSkipsLineRests) {
    TextReader reader(
        "     7\r\n     All 588240.000 2254100.000  325.000 rest\r\nBazaKZM0 1\t2\n3\n",
        "Obcat.txt");
    EXPECT_EQ(reader.line(), "     7");
    EXPECT_EQ(reader.field(8), "     All");
    EXPECT_DOUBLE_EQ(reader.number(), 588240.0);
    EXPECT_DOUBLE_EQ(reader.number(), 2254100.0);
    EXPECT_DOUBLE_EQ(reader.number(), 325.0);
    reader.skipLine();
    EXPECT_EQ(reader.lineNumber(), 3);
    EXPECT_EQ(reader.field(8), "BazaKZM0");
    EXPECT_DOUBLE_EQ(reader.number(), 1);
    EXPECT_DOUBLE_EQ(reader.number(), 2);
    EXPECT_DOUBLE_EQ(reader.number(), 3);  // numbers run on across line breaks
    EXPECT_EQ(reader.lineNumber(), 4);
    reader.skipLine();
    EXPECT_TRUE(reader.atEnd());
}

TEST(TextReader, FieldStopsAtTheLineEnd) {
    TextReader reader("T1\r\nxyz", "Thdat.txt");
    EXPECT_EQ(reader.field(8), "T1");
    reader.skipLine();
    EXPECT_EQ(reader.field(8), "xyz");
}

TEST(TextReader, AnUnreadableNumberNamesTheFileAndTheLine) {
    TextReader reader("7\n  All   1 2\n  Bad 1,5 2 3\n", "Obcat.txt");
    reader.skipLine();
    reader.field(8);
    reader.number();
    reader.number();
    try {
        reader.number();  // runs on into line 3 and meets its name
        FAIL() << "expected an input/output error";
    } catch (const IoError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"Obcat.txt\", строка 3"), std::string::npos) << message;
        EXPECT_NE(message.find("\"Bad\""), std::string::npos) << message;
    }
}

TEST(TextReader, ANumberAtTheEndOfTheFileIsAnError) {
    TextReader reader("1 \r\n", "Thdat.txt");
    EXPECT_DOUBLE_EQ(reader.number(), 1);
    EXPECT_TRUE(reader.onlyBlanksLeft());
    EXPECT_THROW(reader.number(), IoError);
}

TEST(TextReader, ARunawayTokenIsCutInTheMessage) {
    TextReader reader(std::string(100000, 'x'), "Obcat.txt");
    try {
        reader.number();
        FAIL() << "expected an input/output error";
    } catch (const IoError& error) {
        EXPECT_LT(std::string(error.what()).size(), 300u);
    }
}

}  // namespace
}  // namespace pelgor

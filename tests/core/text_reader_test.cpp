#include "core/text_reader.hpp"

#include <gtest/gtest.h>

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

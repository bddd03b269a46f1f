/*
 * Feeds GSI text in varying layouts to the reader and the importer. One test reads a small field
 * book directly, one writes the same traverse in several styles and expects the identical sheet
 * from them, and one checks the exact text of refusals. The layouts differ in word width, units,
 * the way a station is marked and whether blocks share a line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gsi/field_book.hpp"
#include "gsi/gsi_import_helpers.hpp"
#include "gsi/gsi_test_file.hpp"
#include "support/test_data.hpp"

// GSI files as instruments and transfer programs really write them.

namespace pelgor::gsi {
namespace {

using testing::GsiStyle;
using testing::Marking;
using testing::refusalOf;
using testing::style;

const std::string ExampleSheet = testing::readTestData("example/Thdat.normal.txt");

// The height word 43....+0000000000001538 has dots where a unit digit would stand, and is read as
// millimetres: 1538 gives 1.538 m.
TEST(GsiFirmware, ACodeBlocksInformationWordsCarryNoUnit) {
    // Station BP04, instrument height 1.538 m, as the firmware writes them.
    const raw::Survey survey = readFieldBook(
        "*410004+0000000000000021 42....+000000000000BP04 43....+0000000000001538 \r\n"
        "*110005+00000000000000A1 21.322+0000000012345670 \r\n");
    ASSERT_EQ(survey.setups.size(), 1u);
    EXPECT_EQ(survey.setups[0].station, "BP04");
    EXPECT_DOUBLE_EQ(*survey.setups[0].instrumentHeight, 1.538);
    EXPECT_EQ(survey.setups[0].readings.size(), 1u);
    EXPECT_EQ(survey.setups[0].readings[0].line, 2u);
}

struct FileCase {
    const char* name;
    std::string gsi;
};

TEST(GsiFirmware, EveryWayOfWritingTheBlocksGivesTheSheet) {
    GsiStyle wide = style(true, '4', '6', Marking::CodeBlock, 2, true);
    // The style() helper has no parameter for this, so it is set afterwards; stationData below
    // keeps the default.
    wide.heightInMillimetres = true;
    GsiStyle narrow = style(false, '2', '0', Marking::CodeBlock, 1, false);
    narrow.heightInMillimetres = true;
    const GsiStyle stationData = style(false, '3', '8', Marking::StationData, 2, true);
    const testing::KnownTraverse example = testing::testExampleTraverse();
    const FileCase cases[] = {
        {"gsi16_code_blocks_in_millimetres", testing::gsiFile(example, wide)},
        {"gsi16_blocks_on_one_line_with_blanks",
         testing::onOneLine(testing::gsiFile(example, wide), true)},
        {"gsi16_blocks_on_one_line_without_blanks",
         testing::onOneLine(testing::gsiFile(example, wide), false)},
        {"gsi8_blocks_on_one_line", testing::onOneLine(testing::gsiFile(example, narrow), true)},
        {"gsi8_station_data_blocks_on_one_line",
         testing::onOneLine(testing::gsiFile(example, stationData), true)},
    };
    for (const FileCase& row : cases) {
        SCOPED_TRACE(row.name);
        const RawImport result = testing::imported(row.gsi);
        EXPECT_EQ(result.sheet, ExampleSheet);
        // The height must come out in metres whichever unit the file was written in.
        EXPECT_DOUBLE_EQ(*result.traverse.points[2].occupations[0].instrumentHeight, 1.55);
        // Nine points are the seven traverse points T1 to T7 and the two end stations.
        EXPECT_EQ(result.traverse.points.size(), 9u);
    }
}

TEST(GsiFirmware, RefusalsQuoteTheWordTheyName) {
    const FileCase cases[] = {
        {"short_word_in_the_second_block_of_a_line",
         "*110001+00000000000000T1 21.322+0000000012345670 *110002+00000000000000T2 "
         "21.324+1234 \r\n"},
        {"code_height_that_is_no_number", "410001+00000001 42....+00000BP4 43....+0001.5.5\r\n"},
        {"star_without_a_block", "*110001+00000000000000T1 * \r\n"},
    };
    // Matched to the cases by index, so both arrays must keep the same order. Words are counted
    // along the whole line, not within a block: in the first case the second block starts at word
    // 3, and its short word is the fourth. A lone star is refused without a quotation.
    const std::string expected[] = {
        "Строка 1 файла GSI не является блоком GSI (слово 4): \"21.324+1234\"",
        "Строка 1 файла GSI, слово \"43....+0001.5.5\": вместо числа \"0001.5.5\"",
        "Строка 1 файла GSI не является блоком GSI (слово 2)",
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(refusalOf(cases[i].gsi), expected[i]);
    }
}

}  // namespace
}  // namespace pelgor::gsi

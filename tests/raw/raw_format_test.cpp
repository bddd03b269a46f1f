#include "raw/raw_format.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelgor {
namespace {

struct Case {
    const char* name;
    std::string head;
    std::string fileName;
    std::optional<RawFormat> format;
};

TEST(RawFormat, IsToldByTheFilesStartOrByAnExtensionOfItsOwn) {
    const Case cases[] = {
        {"gsi8_point_block", "110001+0000000B *21.324+17424870 ", "HOD1.TXT", RawFormat::Gsi},
        {"gsi16_point_block", "*110001+00000000000000B1 21.324+0000000017424870 ", "hod",
         RawFormat::Gsi},
        {"code_block_first", "410001+0000000000000021 42....+000000000000BP04 ", "job.dat",
         RawFormat::Gsi},
        {"negative_word", "110001-0000000B ", "", RawFormat::Gsi},
        {"gsi_extension_whatever_it_holds", "not a GSI file", "HOD1.GSI", RawFormat::Gsi},
        {"a_catalogue", "3\r\n      A1  5000.000  3000.000  100.000\r\n", "Obcat.txt",
         std::nullopt},
        {"a_sheet_of_numbers", "1100012 34 56\r\n", "Thdat.txt", std::nullopt},
        {"word_eleven_cut_short", "11000", "x", std::nullopt},
        {"empty_file", "", "empty", std::nullopt},
        {"a_photograph_raw", std::string("II*\0\x10\0\0\0CR", 11), "IMG_0001.raw", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rawFormatOf(c.head, c.fileName), c.format);
    }
}

}  // namespace
}  // namespace pelgor

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>

#include "compute/height_sheet_normalization.hpp"
#include "support/example_height_sheet.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

class HeightSheetSave : public ::testing::Test {
  protected:
    HeightSheetSave() {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    }

    bool exists(const char* name) const { return std::filesystem::exists(folder / name); }

    testing::TempFolder folder;
};

// Typed in the window, the sheet is saved in its normal layout and the text
// as typed is kept, as the computation keeps it.
TEST_F(HeightSheetSave, WritesTheNormalLayoutAndKeepsTheTypedText) {
    const auto saved = saveFolderHeightSheet(folder.path(), testing::ExampleHeightSheet);
    ASSERT_TRUE(std::holds_alternative<std::string>(saved)) << std::get<Stop>(saved).message;
    EXPECT_EQ(std::get<std::string>(saved), folder.read("Thdat_h.txt"));
    EXPECT_NE(
        folder.read("Thdat_h.txt").find("  pp1111       T1 накл    1 30  0.0  1.450  1.600\r\n"),
        std::string::npos);
    EXPECT_EQ(folder.read("Thdat_h.bak"), testing::ExampleHeightSheet);
}

// A typing error, a line naming no leg and a sheet not yet normalized are
// refused before anything is written.
TEST_F(HeightSheetSave, RefusesWithoutWriting) {
    folder.write("Thdat_h.txt", testing::ExampleHeightSheet);
    for (const std::string& typed :
         {std::string("pp1111 T1 накл 1 61 0 1.45 1.6\r\n"), std::string("T1 T9 прев 1\r\n")}) {
        const auto saved = saveFolderHeightSheet(folder.path(), typed);
        ASSERT_TRUE(std::holds_alternative<Stop>(saved)) << typed;
        EXPECT_NE(std::get<Stop>(saved).message.find("Thdat_h.txt"), std::string::npos);
        EXPECT_EQ(folder.read("Thdat_h.txt"), testing::ExampleHeightSheet);
        EXPECT_FALSE(exists("Thdat_h.bak"));
    }
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
    EXPECT_TRUE(std::holds_alternative<Stop>(
        saveFolderHeightSheet(folder.path(), testing::ExampleHeightSheet)));
}

}  // namespace
}  // namespace pelgor

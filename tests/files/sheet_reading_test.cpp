#include "files/sheet_reading.hpp"

#include <gtest/gtest.h>

#include "core/errors.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::TempFolder;

TEST(SheetReading, ReadsTheTestSheetInItsNormalLayout) {
    TempFolder folder;
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    const Traverse sheet = readSheet(folder / "Thdat.txt", 7);

    EXPECT_EQ(sheet.startOrientation.name, "pp2222");
    EXPECT_EQ(sheet.start.name, "pp1111");
    EXPECT_DOUBLE_EQ(sheet.startAngle.degrees, 56);
    EXPECT_DOUBLE_EQ(sheet.startAngle.minutes, 25);
    EXPECT_DOUBLE_EQ(sheet.startAngle.seconds, 48.1);
    EXPECT_DOUBLE_EQ(sheet.firstDistance, 125.122);
    ASSERT_EQ(sheet.stations.size(), 7u);
    EXPECT_EQ(sheet.stations[0].field, "      T1");  // kept as the field stands
    EXPECT_EQ(sheet.stations[0].name, "T1");
    EXPECT_DOUBLE_EQ(sheet.stations[0].angle.degrees, 232);
    EXPECT_DOUBLE_EQ(sheet.stations[0].distance, 68.781);
    EXPECT_DOUBLE_EQ(sheet.stations[5].angle.seconds, 11.9);
    EXPECT_DOUBLE_EQ(sheet.stations[6].distance, 81.070);
    EXPECT_EQ(sheet.end.name, "pp5555");
    EXPECT_DOUBLE_EQ(sheet.endAngle.degrees, 219);
    EXPECT_DOUBLE_EQ(sheet.endAngle.seconds, 24);
    EXPECT_EQ(sheet.endOrientation.name, "pp4444");
}

TEST(SheetReading, ATraverseWithoutStationsHasFiveLines) {
    TempFolder folder;
    folder.write("Thdat.txt",
                 "      A1\r\n      A2  90  0  0.0\r\n                    100.000\r\n"
                 "      A3  270  0  0.0\r\n      A4\r\n");
    const Traverse sheet = readSheet(folder / "Thdat.txt", 0);
    EXPECT_TRUE(sheet.stations.empty());
    EXPECT_DOUBLE_EQ(sheet.firstDistance, 100.0);
    EXPECT_EQ(sheet.end.name, "A3");
    EXPECT_DOUBLE_EQ(sheet.endAngle.degrees, 270);
    EXPECT_EQ(sheet.endOrientation.name, "A4");
}

TEST(SheetReading, AnEightByteStationNameTouchingItsDegreesIsKeptApart) {
    TempFolder folder;
    folder.write("Thdat.txt",
                 "      A1\r\n      A2  90  0  0.0\r\n      10.000\r\nBazaKZM01234  5  6.0\r\n"
                 "      20.000\r\n      A3  270  0  0.0\r\n      A4\r\n");
    const Traverse sheet = readSheet(folder / "Thdat.txt", 1);
    EXPECT_EQ(sheet.stations[0].field, "BazaKZM0");
    EXPECT_DOUBLE_EQ(sheet.stations[0].angle.degrees, 1234);
}

TEST(SheetReading, AStationCountThatDoesNotMatchMisreadsIntoAnError) {
    TempFolder folder;
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    // One station too many: the third control point's line is read as a
    // station, and the name line after it cannot give a distance.
    try {
        readSheet(folder / "Thdat.txt", 8);
        FAIL() << "expected an input/output error";
    } catch (const IoError& error) {
        EXPECT_NE(std::string(error.what()).find("\"Thdat.txt\", строка 19"), std::string::npos)
            << error.what();
    }
}

TEST(SheetReading, ALineShowsOneNumberOneWordOrSeveral) {
    EXPECT_EQ(lineShapeOf("   125.122 "), LineShape::OneNumber);
    EXPECT_EQ(lineShapeOf("105"), LineShape::OneNumber);
    EXPECT_EQ(lineShapeOf("pp2222"), LineShape::OneWord);
    EXPECT_EQ(lineShapeOf(""), LineShape::OneWord);
    EXPECT_EQ(lineShapeOf("  pp1111  56 25 48.3"), LineShape::SeveralWords);
    EXPECT_EQ(lineShapeOf("12\t30"), LineShape::SeveralWords);
}

// A sheet in the normal layout of each kind is read with its own layout.
TEST(SheetReading, EveryKindIsReadFromItsNormalLayout) {
    const std::string sheet =
        "       B\r\n                    100.000\r\n      T1 180  0  0.0\r\n"
        "                     50.500\r\n       C\r\n";
    const auto layout = layoutOfNormalSheet(sheet);
    ASSERT_TRUE(layout.has_value());
    const Traverse read = readSheet(sheet, "Thdat.txt", *layout);
    EXPECT_EQ(read.kind.start, StartKind::Coordinates);
    EXPECT_EQ(read.kind.end, EndKind::Coordinates);
    EXPECT_EQ(read.start.name, "B");
    EXPECT_DOUBLE_EQ(read.firstDistance, 100);
    ASSERT_EQ(read.stations.size(), 1u);
    EXPECT_EQ(read.stations[0].name, "T1");
    EXPECT_DOUBLE_EQ(read.stations[0].distance, 50.5);
    EXPECT_EQ(read.end.name, "C");
    EXPECT_FALSE(read.hasAngleAt(0));
    EXPECT_TRUE(read.hasAngleAt(1));
    EXPECT_FALSE(read.hasAngleAt(2));
    EXPECT_FALSE(
        layoutOfNormalSheet("       B\r\n\r\n                    100.000\r\n").has_value());
}

}  // namespace
}  // namespace pelgor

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

}  // namespace
}  // namespace pelgor

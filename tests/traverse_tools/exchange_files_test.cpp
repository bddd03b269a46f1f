#include <dl_writer_ascii.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "formats/csv_format.hpp"
#include "formats/dxf_format.hpp"
#include "traverse_tools/dxf_reader.hpp"
#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

using testing::TempFolder;

// The stations of the example as "name;X;Y", as Pelgor.txt holds them.
const std::vector<std::string> ExampleStations = {
    "T1;593669.632;2325068.457", "T2;593602.971;2325085.390", "T3;593532.063;2325076.923",
    "T4;593432.571;2325036.705", "T5;593374.361;2325038.829", "T6;593336.256;2325066.352",
    "T7;593288.636;2325148.902"};

TEST(CsvExport, StationsWithAndWithoutControlPoints) {
    TempFolder folder;
    testing::writeNormalExample(folder);
    const TraversePoints record = traversePoints(testing::computedFolder(folder));

    folder.write("Pelgor.csv", traverseCsv(record, false));
    const auto stationsOnly = splitLines(folder.read("Pelgor.csv"));
    ASSERT_EQ(stationsOnly.size(), 8u);
    EXPECT_EQ(stationsOnly[0], "Пункт;X;Y;H;Тип");
    for (std::size_t i = 0; i < ExampleStations.size(); ++i) {
        EXPECT_EQ(stationsOnly[i + 1], ExampleStations[i] + ";0.000;ход");
    }
    EXPECT_NE(folder.read("Pelgor.csv").find("\r\n"), std::string::npos);

    const auto withControl = splitLines(traverseCsv(record, true));
    ASSERT_EQ(withControl.size(), 12u);
    EXPECT_EQ(withControl[1], "pp2222;593951.780;2325309.070;205.321;исходный");
    EXPECT_EQ(withControl[4], "pp4444;593420.500;2325596.930;255.000;исходный");
    EXPECT_EQ(withControl[5], stationsOnly[1]);
}

TEST(CsvExport, QuotesANameHoldingTheSeparatorAndDisarmsFormulas) {
    const struct {
        const char* name;
        const char* field;
    } cases[] = {
        {"a;b\"c", "\"a;b\"\"c\""}, {"=1+1", "'=1+1"},     {"+7", "'+7"},  {"-T1", "'-T1"},
        {"@SUM", "'@SUM"},          {"=a;b", "\"'=a;b\""}, {"T-1", "T-1"},
    };
    for (const auto& c : cases) {
        TraversePoints record;
        record.stations = {{c.name, 1, 2, 0}};
        EXPECT_EQ(splitLines(traverseCsv(record, false))[1],
                  std::string(c.field) + ";1.000;2.000;0.000;ход")
            << c.name;
    }
}

TEST(DxfExport, EscapesCharactersOutsideAscii) {
    EXPECT_EQ(dxfText("T1"), "T1");
    EXPECT_EQ(dxfText("Пп1"), "\\U+041F\\U+043F1");
}

// The drawing's numbers are written by Pelgor's own buffered writer; they
// must stay what dxflib's writer makes of them, digit for digit.
TEST(DxfExport, RealNumbersAreWrittenAsDxflibWritesThem) {
    const double values[] = {0.0,    -0.0,          2.0,      -0.5,    1e-17,
                             1e-16,  5e-17,         0.1,      1.0 / 3, 5040499.7599053299,
                             -2e200, 123456789.125, 90 - 0.3, 1e6};
    TempFolder folder;
    const auto path = folder / "numbers.dxf";
    {
        DL_WriterA writer(path.c_str(), DL_Codes::AC1009);
        for (const double value : values) {
            writer.dxfReal(10, value);
        }
    }
    std::string ours;
    for (const double value : values) {
        ours += " 10\n" + dxfRealText(value) + "\n";
    }
    EXPECT_EQ(ours, folder.read("numbers.dxf"));
}

TEST(DxfExport, AnIndependentReaderSeesTheStationsOfTheResultFile) {
    if (std::system("/usr/bin/python3 -c 'import ezdxf' 2>/dev/null") != 0) {
        GTEST_SKIP() << "python3-ezdxf is not installed: the DXF is not read back";
    }
    TempFolder folder;
    testing::writeNormalExample(folder);
    TraversePoints record = traversePoints(testing::computedFolder(folder));
    record.stations[7 - 1].name = "Пп7";  // a name outside ASCII comes back whole
    const auto dxf = folder / "Pelgor.dxf";
    folder.write("Pelgor.dxf", traverseDxf(record));
    const auto lines = splitLines(testing::dxfReaderOutput(dxf));

    std::vector<std::string> stations;
    std::vector<std::string> vertices;
    std::vector<std::string> labels;
    for (const auto& line : lines) {
        if (line.starts_with("POINT;PELGOR_STATIONS;")) {
            stations.push_back(line.substr(22));
        } else if (line.starts_with("VERTEX;PELGOR_TRAVERSE;")) {
            vertices.push_back(line.substr(23));
        } else if (line.starts_with("TEXT;PELGOR_NAMES;")) {
            labels.push_back(line.substr(18, line.find(';', 18) - 18));
        }
    }
    EXPECT_FALSE(std::any_of(lines.begin(), lines.end(), [](const auto& l) {
        return l.starts_with("ERRORS;");
    })) << testing::dxfReaderOutput(dxf);
    // The drawing's x is the easting, its y the northing.
    ASSERT_EQ(stations.size(), ExampleStations.size()) << testing::dxfReaderOutput(dxf);
    for (std::size_t i = 0; i < ExampleStations.size(); ++i) {
        const auto& row = ExampleStations[i];
        const auto x = row.substr(3, 10);
        const auto y = row.substr(14);
        EXPECT_EQ(stations[i], y + ";" + x);
        EXPECT_EQ(vertices.at(i + 1), y + ";" + x);
    }
    ASSERT_EQ(vertices.size(), 9u);
    EXPECT_EQ(vertices.front(), "2324953.470;593718.950");  // pp1111
    EXPECT_EQ(vertices.back(), "2325201.120;593350.650");   // pp5555
    EXPECT_EQ(labels, (std::vector<std::string>{"pp2222", "pp1111", "pp5555", "pp4444", "T1", "T2",
                                                "T3", "T4", "T5", "T6", "Пп7"}));
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const auto& l) { return l.starts_with("LINE;PELGOR_ORIENTATION;"); }),
        2);
    // The reader may add layers of its own (Defpoints); ours are all there.
    EXPECT_NE(lines.back().find(";PELGOR_CONTROL;PELGOR_NAMES;PELGOR_ORIENTATION;PELGOR_STATIONS;"
                                "PELGOR_TRAVERSE"),
              std::string::npos)
        << lines.back();
}

}  // namespace
}  // namespace pelgor

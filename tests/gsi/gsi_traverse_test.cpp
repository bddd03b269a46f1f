#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "gsi/gsi_import.hpp"
#include "gsi/gsi_import_helpers.hpp"
#include "gsi/gsi_test_file.hpp"
#include "raw/raw_refusal.hpp"
#include "support/test_data.hpp"

namespace pelgor::gsi {
namespace {

using testing::GsiStyle;
using testing::Marking;
using testing::TestReading;

const std::string ExampleSheet = testing::readTestData("example/Thdat.normal.txt");

using testing::imported;
using testing::protocolOf;
using testing::refusalOf;
using testing::style;

struct StyleCase {
    const char* name;
    GsiStyle style;
};

// Every unit, both word lengths, both ways of marking a setup, one to three
// sets, slope and horizontal distances.
const StyleCase StyleCases[] = {
    {"gon_gsi8_code_block_one_set_horizontal_mm",
     style(false, '2', '0', Marking::CodeBlock, 1, false)},
    {"degrees_gsi16_station_data_two_sets_slope_tenth_mm",
     style(true, '3', '6', Marking::StationData, 2, true)},
    {"dms_gsi8_station_data_three_sets_slope_hundredth_mm",
     style(false, '4', '8', Marking::StationData, 3, true)},
    {"mil_gsi16_code_block_two_sets_horizontal_feet",
     style(true, '5', '1', Marking::CodeBlock, 2, false)},
    {"dms_gsi16_code_block_face_one_only_horizontal_feet_ten_thousandths",
     style(true, '4', '7', Marking::CodeBlock, 1, false, false)},
    {"gon_gsi8_station_data_three_sets_slope_feet",
     style(false, '2', '1', Marking::StationData, 3, true)},
};

TEST(GsiTraverse, TheTestExampleReadInEveryStyleGivesItsSheet) {
    for (const StyleCase& row : StyleCases) {
        SCOPED_TRACE(row.name);
        const RawImport result =
            imported(testing::gsiFile(testing::testExampleTraverse(), row.style));
        EXPECT_EQ(result.sheet, ExampleSheet);
        EXPECT_TRUE(result.excesses.empty());
        ASSERT_EQ(result.traverse.points.size(), 9u);
        EXPECT_EQ(result.traverse.startOrientation, "pp2222");
        EXPECT_EQ(result.traverse.endOrientation, "pp4444");
        const SetupReduction& t3 = result.traverse.points[3].occupations.front();
        ASSERT_EQ(t3.targets.size(), 2u);
        EXPECT_EQ(t3.targets[0].sets.size(), static_cast<std::size_t>(row.style.sets));
        for (const TargetReduction& target : t3.targets) {
            for (const TargetSet& set : target.sets) {
                // The instrument's own errors come back from the two faces.
                ASSERT_EQ(set.collimation.has_value(), row.style.bothFaces);
                if (set.collimation) {
                    EXPECT_NEAR(*set.collimation, 3.0, 0.05);
                    EXPECT_NEAR(*set.indexError, -4.0, 0.05);
                }
            }
            EXPECT_EQ(target.distances.size(),
                      static_cast<std::size_t>(row.style.sets * (row.style.bothFaces ? 2 : 1)));
        }
        EXPECT_LT(result.traverse.points[3].angle->spread, 0.1);
        EXPECT_EQ(splitLines(protocolOf(result)).back(), "Все измерения в допусках");
    }
}

TEST(GsiTraverse, FaceTwoIsTurnedAndAveragedAndSetsAreAveraged) {
    GsiStyle twoSets = style(false, '4', '0', Marking::CodeBlock, 2, false);
    twoSets.collimation = 0;
    twoSets.indexError = 0;
    // At T1 the second set reads the forward target 4.0″ more in both faces,
    // face II of the first set 2.0″ more: the mean angle grows by 2.5″.
    const auto tweak = [](TestReading& reading) {
        if (reading.setup == "T1" && reading.target == "T2") {
            reading.horizontal += (reading.set == 2 ? 4.0 : reading.faceRight ? 2.0 : 0.0) / 3600;
        }
    };
    const RawImport result =
        imported(testing::gsiFile(testing::testExampleTraverse(), twoSets, tweak));
    const ChainPoint& t1 = result.traverse.points[1];
    const TargetReduction& forward = *t1.occupations.front().target("T2");
    EXPECT_NEAR(*forward.sets[0].collimation, -1.0, 1e-6);
    EXPECT_NEAR(*forward.sets[1].collimation, 0.0, 1e-6);
    EXPECT_NEAR(t1.angle->spread, 3.0, 1e-6);
    EXPECT_EQ(splitLines(result.sheet)[3], "      T1 232 31 50.5");
}

TEST(GsiTraverse, ReadingsBeyondTheirLimitsAreNamedAndTheImportGoesOn) {
    const auto tweak = [](TestReading& reading) {
        if (reading.setup == "T3" && reading.target == "T4" && reading.set == 2 &&
            reading.faceRight) {
            reading.horizontal += 60.0 / 3600;  // collimation 3 − 30 = −27″, set 2 turned 30″
        }
        if (reading.setup == "T7" && reading.target == "pp5555" && reading.set == 1 &&
            !reading.faceRight) {
            reading.zenith += 50.0 / 3600;  // index error −4 + 25 = 21″
        }
        if (reading.setup == "T5" && reading.target == "T6") {
            *reading.distance += 0.030;
        }
    };
    const RawImport result =
        imported(testing::gsiFile(testing::testExampleTraverse(),
                                  style(false, '4', '0', Marking::CodeBlock, 2, false), tweak));
    std::vector<std::string> messages;
    for (const LimitExcess& excess : result.excesses) {
        messages.push_back(excess.message());
    }
    EXPECT_EQ(messages,
              (std::vector<std::string>{
                  "Превышен допуск: станция T3, пункт T4, прием 2: коллимационная ошибка -27.0\", "
                  "допуск 20.0\"",
                  "Превышен допуск: станция T3, угол T2 – T4: расхождение приемов 30.0\", допуск "
                  "20.0\"",
                  "Превышен допуск: линия T5 – T6: расстояния с двух концов расходятся на 0.030 м, "
                  "допуск 0.020 м",
                  "Превышен допуск: станция T7, пункт pp5555, прием 1: место зенита 21.0\", "
                  "допуск 20.0\""}));
    // The protocol marks the lines and names them again at its end.
    const std::vector<std::string> protocol = splitLines(protocolOf(result));
    const auto markedLines = std::count_if(protocol.begin(), protocol.end(), [](const auto& line) {
        return line.ends_with("<<< превышен допуск");
    });
    EXPECT_EQ(markedLines, 4);
    EXPECT_EQ(protocol[protocol.size() - 5], "Превышений допусков: 4");
    // The sheet is still written: the angle at T3 is the mean of its sets.
    EXPECT_EQ(splitLines(result.sheet)[7], "      T3 195 12 15.0");
}

TEST(GsiTraverse, LimitsComeFromTheOptions) {
    GsiLimits strict;
    strict.collimation = 2.9;
    strict.indexError = 4.0;  // -4.0″ is within
    const RawImport result =
        importRaw(testing::gsiFile(testing::testExampleTraverse(),
                                   style(false, '4', '0', Marking::CodeBlock, 1, false)),
                  {}, strict);
    // Every set at every setup: 9 setups with two targets each.
    EXPECT_EQ(result.excesses.size(), 18u);
    EXPECT_TRUE(std::all_of(result.excesses.begin(), result.excesses.end(), [](const auto& excess) {
        return excess.kind == LimitExcess::Kind::Collimation;
    }));
}

TEST(GsiTraverse, EndsWithoutOrientationGiveCoordinateEndsInTheSheet) {
    testing::KnownTraverse traverse = testing::testExampleTraverse();
    traverse.startOrientation.reset();
    traverse.endOrientation.reset();
    traverse.angles = std::vector<double>(traverse.angles.begin() + 1, traverse.angles.end() - 1);
    const RawImport result =
        imported(testing::gsiFile(traverse, style(false, '2', '0', Marking::CodeBlock, 1, false)));
    std::vector<std::string> expected = splitLines(ExampleSheet);
    expected.erase(expected.begin());
    expected.front() = "  pp1111";
    expected.pop_back();
    expected.back() = "  pp5555";
    EXPECT_EQ(splitLines(result.sheet), expected);
    EXPECT_FALSE(result.traverse.startOrientation);
    EXPECT_FALSE(result.traverse.endOrientation);
}

// A quadrilateral observed as a network: N2 looks at N1 and N4, not at N3
// after it.
std::string networkFile() {
    testing::GsiFileWriter writer(style(false, '2', '0', Marking::CodeBlock, 1, false));
    const std::vector<std::pair<std::string, std::vector<std::string>>> setups = {
        {"N1", {"N2", "N3"}}, {"N2", {"N1", "N4"}}, {"N3", {"N1", "N4"}}, {"N4", {"N2", "N3"}}};
    for (const auto& [station, targets] : setups) {
        writer.setup(station);
        double horizontal = 0;
        for (const std::string& target : targets) {
            TestReading reading;
            reading.setup = station;
            reading.target = target;
            reading.horizontal = horizontal += 90;
            reading.zenith = 90;
            reading.distance = 100;
            writer.reading(reading);
        }
    }
    return writer.text;
}

TEST(GsiTraverse, ANetworkIsRefusedNamingItsCrossReadingsUntilARouteIsGiven) {
    try {
        imported(networkFile());
        FAIL() << "no route asked for";
    } catch (const RouteChoice& choice) {
        EXPECT_EQ(std::string(choice.what()),
                  "Постановки прибора образуют сеть, а не один ход по порядку записи: измерены "
                  "станции, не соседние в ходе (N1 – N3 в строке 3, N2 – N4 в строке 6, N3 – N1 "
                  "в строке 8, N4 – N2 в строке 11). Укажите станции хода по порядку");
        EXPECT_EQ(choice.setups(), (std::vector<std::string>{"N1", "N2", "N3", "N4"}));
    }
    // Along N1 – N2 – N4 – N3 the quadrilateral is a traverse with coordinate ends.
    ChainOptions route;
    route.route = {"N1", "N2", "N4", "N3"};
    const std::string Leg = "                    100.000";
    const RawImport result = imported(networkFile(), route);
    EXPECT_EQ(splitLines(result.sheet),
              (std::vector<std::string>{"      N1", Leg, "      N2  90  0  0.0", Leg,
                                        "      N4  90  0  0.0", Leg, "      N3"}));
    EXPECT_EQ(result.traverse.points[0].otherSetupsRead, 1u);
}

TEST(GsiTraverse, AnOrientationThatIsNotUniqueIsNamedByTheUser) {
    const GsiStyle gon = style(false, '2', '0', Marking::CodeBlock, 1, false);
    // The first setup also reads a church spire.
    std::string gsi = testing::gsiFile(testing::testExampleTraverse(), gon);
    testing::GsiFileWriter spire(gon);
    TestReading church;
    church.setup = "pp1111";
    church.target = "CHURCH";
    church.horizontal = 77;
    church.zenith = 80;
    spire.reading(church);
    const std::size_t afterFirstSetup = gsi.find("\r\n") + 2;
    gsi.insert(afterFirstSetup, spire.text);
    try {
        imported(gsi);
        FAIL() << "no choice asked for";
    } catch (const OrientationChoice& choice) {
        EXPECT_EQ(choice.end(), OrientationChoice::End::Start);
        EXPECT_EQ(choice.candidates(), (std::vector<std::string>{"CHURCH", "pp2222"}));
        EXPECT_EQ(std::string(choice.what()),
                  "Станция pp1111 (строка 1 файла), первая в ходе: измерены направления на "
                  "несколько пунктов, которые не являются станциями (CHURCH, pp2222). Укажите "
                  "ориентирный пункт начала хода");
    }
    ChainOptions options;
    options.startOrientation = "pp2222";
    EXPECT_EQ(imported(gsi, options).sheet, ExampleSheet);
    options.startOrientation = "T1";
    EXPECT_EQ(refusalOf(gsi, options),
              "Станция pp1111 (строка 1 файла): нет отсчетов по горизонтальному кругу на "
              "пункт T1, названный ориентирным пунктом начала хода (это соседняя станция хода)");
    options.startOrientation = "pp9999";
    EXPECT_NE(refusalOf(gsi, options), "");
}

TEST(GsiTraverse, ReadingsBeforeTheFirstSetupAreCountedAndLeftOut) {
    // The file lost pp1111's setup block: its readings come before any
    // setup, and the traverse starts at T1, oriented on pp1111.
    const std::string example = testing::gsiFile(
        testing::testExampleTraverse(), style(false, '2', '0', Marking::CodeBlock, 1, false));
    const RawImport result = imported(example.substr(example.find("\r\n") + 2));
    EXPECT_EQ(result.traverse.readingsBeforeFirstSetup, 4u);
    EXPECT_EQ(result.traverse.firstLineBeforeSetup, 1u);
    EXPECT_EQ(result.traverse.points.front().station, "T1");
    EXPECT_EQ(result.traverse.startOrientation, "pp1111");
    EXPECT_NE(protocolOf(result).find("\r\nИзмерений до первой постановки прибора: 4 (первое в "
                                      "строке 1 файла; станция, с которой они выполнены, не "
                                      "записана, в ведомость не входят)\r\n"),
              std::string::npos);
}

TEST(GsiTraverse, FilesThatGiveNoSheetAreRefused) {
    const GsiStyle gon = style(false, '2', '0', Marking::CodeBlock, 1, false);
    testing::KnownTraverse one = testing::testExampleTraverse();
    one.setups.resize(1);
    testing::KnownTraverse longName = testing::testExampleTraverse();
    longName.setups[2] = "STATION22";
    const std::string example = testing::gsiFile(testing::testExampleTraverse(), gon);
    const auto withoutLeg = [](TestReading& reading) {
        if ((reading.setup == "T4" && reading.target == "T5") ||
            (reading.setup == "T5" && reading.target == "T4")) {
            reading.distance.reset();
        }
    };
    struct Case {
        const char* name;
        std::string gsi;
        std::string message;
    };
    const Case cases[] = {
        {"one_setup", testing::gsiFile(one, gon),
         "В файле 1 постановок прибора на станции, а для хода нужны хотя бы две: в его "
         "начальной и конечной точках"},
        {"name_longer_than_the_sheet_holds",
         testing::gsiFile(longName, style(true, '2', '0', Marking::CodeBlock, 1, false)),
         "Станция STATION22 (строка 11 файла): имя пункта STATION22 длиннее 8 знаков, в "
         "ведомости ему нет места"},
        {"leg_without_distance", testing::gsiFile(testing::testExampleTraverse(), gon, withoutLeg),
         "Линия T4 – T5: расстояние не измерено ни на станции T4 (строка 21 файла), ни на "
         "станции T5 (строка 26)"},
        {"slope_without_zenith",
         "410001+00000001 42....+0000000A\r\n110002+0000000B 31..00+00012345\r\n",
         "Строка 2 файла GSI: наклонное расстояние без зенитного угла нельзя привести к "
         "горизонту"},
        {"setup_without_its_name", "84..10+00001000 88..10+00001550\r\n",
         "Строка 1 файла GSI: постановка прибора без имени (слово 11)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(refusalOf(row.gsi), row.message);
    }
}

}  // namespace
}  // namespace pelgor::gsi

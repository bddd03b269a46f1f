#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/text.hpp"
#include "gsi/gsi_import_helpers.hpp"
#include "gsi/gsi_test_file.hpp"
#include "support/test_data.hpp"

// What a GSI file is besides one traverse in file order: side shots, a
// traverse inside a network, stations set up over again.

namespace pelgor::gsi {
namespace {

using testing::GsiStyle;
using testing::imported;
using testing::Marking;
using testing::protocolOf;
using testing::refusalOf;
using testing::style;
using testing::TestReading;

const std::string ExampleSheet = testing::readTestData("example/Thdat.normal.txt");
const GsiStyle Gon = style(false, '2', '0', Marking::CodeBlock, 1, true);

std::string example() {
    return testing::gsiFile(testing::testExampleTraverse(), Gon);
}

// The blocks `write` writes, after the first setup of `station` (or at the
// end when `station` is empty).
std::string withBlocks(const std::string& gsi, const std::string& station,
                       const std::function<void(testing::GsiFileWriter&)>& write) {
    testing::GsiFileWriter writer(Gon);
    write(writer);
    return testing::withBlocksAfter(gsi, station, writer.text);
}

std::vector<std::string> nineStations() {
    return testing::testExampleTraverse().setups;
}

TEST(GsiRoute, SideShotsAreCountedAndLeftOutOfTheSheet) {
    // T3 reads two fence corners, the start reads a spire beside its
    // orientation point: once the user names that, the spire is a side shot.
    std::string gsi = withBlocks(example(), "T3", [](testing::GsiFileWriter& writer) {
        writer.reading(testing::testReading("F1", 33, 90, 12.5));
        writer.reading(testing::testReading("F2", 44, 90, 14.5));
    });
    gsi = withBlocks(gsi, "pp1111", [](testing::GsiFileWriter& writer) {
        writer.reading(testing::testReading("SPIRE", 77, 80, std::nullopt));
    });
    ChainOptions options;
    options.startOrientation = "pp2222";
    const RawImport result = imported(gsi, options);
    EXPECT_EQ(result.sheet, ExampleSheet);
    EXPECT_EQ(result.traverse.points[3].sideShots, 2u);
    EXPECT_EQ(result.traverse.points[0].sideShots, 1u);
    EXPECT_EQ(result.traverse.points[3].occupations[0].targets.size(), 2u);
    EXPECT_NE(protocolOf(result).find("\r\nСъемочных пикетов: 2 (в ведомость не входят)\r\n"),
              std::string::npos);
}

TEST(GsiRoute, ATraverseInsideANetworkImportsAlongItsRoute) {
    // T2 also reads T4 across the chain; a setup Q1 off the traverse reads
    // T3 and T5 and is read from pp5555.
    std::string gsi = withBlocks(testing::exampleInANetwork(Gon), "", [](auto& writer) {
        writer.setup("Q1");
        writer.reading(testing::testReading("T3", 10, 90, 80.0));
        writer.reading(testing::testReading("T5", 100, 90, 90.0));
    });
    const std::string refusal = refusalOf(gsi);
    EXPECT_EQ(refusal.rfind("Постановки прибора образуют сеть, а не один ход по порядку записи: "
                            "измерены станции, не соседние в ходе (T2 – T4 в строке ",
                            0),
              0u)
        << refusal;
    ChainOptions options;
    options.route = nineStations();
    const RawImport result = imported(gsi, options);
    EXPECT_EQ(result.sheet, ExampleSheet);
    EXPECT_EQ(result.traverse.setupsOffRoute, 1u);
    EXPECT_EQ(result.traverse.points[2].otherSetupsRead, 1u);

    const auto routeRefusal = [&](std::vector<std::string> route) {
        options.route = std::move(route);
        return refusalOf(gsi, options);
    };
    EXPECT_EQ(routeRefusal({"pp1111", "T1", "X9"}),
              "Станция X9 из списка станций хода не является постановкой прибора в файле");
    EXPECT_EQ(routeRefusal({"pp1111", "T1", "pp1111"}),
              "Станция pp1111 названа в списке станций хода дважды");
    EXPECT_EQ(routeRefusal({"T1", "T3"}),
              "Станция T1 (строка 6 файла): нет измерений на следующую станцию T3. "
              "Постановки прибора не образуют ход по списку станций");
}

// A second setup over T2 (written at the end of the file) reading its back
// and forward stations gives T2's angle a further set, `extra` seconds away.
std::string reoccupied(double extra, const std::string& forward = "T3") {
    return withBlocks(example(), "", [&](testing::GsiFileWriter& writer) {
        const double angle = testing::testExampleTraverse().angles[2];
        writer.setup("T2");
        writer.reading(testing::testReading("T1", 300, 91.5, 68.781));
        writer.reading(testing::testReading(forward, 300 + angle + extra / 3600, 88.5, 71.414));
    });
}

TEST(GsiRoute, AStationSetUpOverAgainGivesFurtherSetsOfItsAngle) {
    const RawImport result = imported(reoccupied(2.0));
    const ChainPoint& t2 = result.traverse.points[2];
    ASSERT_EQ(t2.occupations.size(), 2u);
    EXPECT_EQ(t2.angle->sets.size(), 2u);
    EXPECT_NEAR(t2.angle->spread, 2.0, 0.05);
    EXPECT_EQ(splitLines(result.sheet)[5], "      T2 201  3 37.0");
    EXPECT_EQ(t2.occupations[1].targets[0].firstSet, 2u);
    // The leg to T3 now has two distances measured at T2.
    EXPECT_EQ(result.traverse.legs[2].heightsAtStart.size(), 2u);
    // A spread beyond the limit is named like any other.
    ASSERT_EQ(imported(reoccupied(30.0)).excesses.size(), 1u);
    EXPECT_EQ(
        imported(reoccupied(30.0)).excesses[0].message(),
        "Превышен допуск: станция T2, угол T1 – T3: расхождение приемов 30.0\", допуск 20.0\"");
}

TEST(GsiRoute, ASetupOverAgainThatReadsOtherStationsAsksForTheRoute) {
    try {
        imported(reoccupied(0.0, "T4"));
        FAIL() << "no route asked for";
    } catch (const RouteChoice& choice) {
        const std::string message = choice.what();
        EXPECT_EQ(message.rfind("Прибор ставился на станцию T2 2 раза (строки 11, ", 0), 0u)
            << message;
        EXPECT_NE(message.find("T2 – T4 в строке"), std::string::npos) << message;
        EXPECT_EQ(choice.setups(), nineStations());
    }
}

TEST(GsiRoute, FilesThatAreNoTraverseSayWhatTheyAre) {
    std::string readingsOnly;
    {
        testing::GsiFileWriter writer(Gon);
        for (const char* point : {"P1", "P2", "P3"}) {
            writer.reading(testing::testReading(point, 10, 90, 20.0));
        }
        readingsOnly = writer.text;
    }
    // The first distance measured to T4 (T3's face I), turned negative.
    std::string negative = example();
    negative[negative.find("31..00+", negative.find("000000T4")) + 6] = '-';
    EXPECT_EQ(refusalOf(readingsOnly),
              "съемка без постановок прибора: 3 измерений, ход из файла не составить");
    EXPECT_EQ(refusalOf(negative),
              "Строка 18 файла GSI, слово \"31..00-00107354\": расстояние -107.354 м не больше "
              "нуля, такого измерения нет");
}

TEST(GsiRoute, TheReductionKeepsWhatHeightsAreComputedFrom) {
    const RawImport result = imported(example());
    const ChainLeg& leg = result.traverse.legs[0];  // pp1111 – T1, 125.122 m
    ASSERT_EQ(leg.heightsAtStart.size(), 1u);
    ASSERT_EQ(leg.heightsAtEnd.size(), 1u);
    const LegEndHeights& start = leg.heightsAtStart[0];
    // The index error of −4″ cancels between the faces.
    EXPECT_NEAR(*start.zenith, 88.5, 1e-5);  // the file holds 0.00001 gon
    EXPECT_NEAR(*start.slopeDistance, 125.122 / std::sin(88.5 * M_PI / 180), 0.001);
    EXPECT_DOUBLE_EQ(*start.instrumentHeight, 1.55);
    EXPECT_DOUBLE_EQ(*start.targetHeight, 1.3);
    EXPECT_EQ(start.setupLine, 1u);
    EXPECT_NEAR(*leg.heightsAtEnd[0].zenith, 91.5, 1e-5);
}

}  // namespace
}  // namespace pelgor::gsi

/*
 * Fixes the exact text of each kind of listing line, column by column. A ListingWriter is made for
 * one section of the listing, its methods append lines, and take() hands over what has gathered.
 * The helpers wrap these steps, so a test passes only the call it is about and compares the lines
 * that come back. The section given at the start decides which title is written and which
 * corrections a station line shows, so several tests repeat one call under different sections.
 */
#include "formats/listing_writer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text.hpp"

namespace pelgor {
namespace {

// Expected lines are put together from counted blanks, so that the width of a gap can be read as a
// number.
std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// Writes one section through `write` and gives back its lines.
template <typename Write>
std::vector<std::string> sectionLines(Section section, Write write) {
    ListingWriter listing(section);
    write(listing);
    const std::string bytes = listing.take();
    // Lines end in CR LF, the last one included. This is checked here because splitting into lines
    // would hide a missing end.
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n"));
    return splitLines(bytes);
}

std::string oneLine(Section section, auto write) {
    const auto lines = sectionLines(section, write);
    EXPECT_EQ(lines.size(), 1u);
    // The count check above does not end the test, so an empty result must be caught before
    // front() is called.
    return lines.empty() ? std::string() : lines.front();
}

TEST(ListingWriter, RuleHeaderAndTitlesHaveTheirExactBytes) {
    EXPECT_EQ(oneLine(Section::AngularMisclosure, [](auto& l) { l.rule(); }),
              std::string(107, '-'));
    const std::string header =
        oneLine(Section::AngularMisclosure, [](auto& l) { l.columnHeader(); });
    EXPECT_EQ(
        header,
        "   Имя  |ГУ(ГГММСС)|dU,сек.| ДирУ(ГГММСС)|S гор., м|   dX, м  |   dY, м  |   X, м   |"
        "     Y, м   |   H, м |");
    // The header is as wide as the rule, 107 characters. Its size in bytes is larger, because a
    // Cyrillic letter takes two bytes in UTF-8.
    EXPECT_EQ(utf8Length(header), 107u);

    struct TitleCase {
        Section section;
        std::string expected;
        // Size in UTF-8 bytes, not characters. The first title has 18 blanks, 25 Cyrillic letters
        // and 2 blanks between words: 18 + 50 + 2 = 70.
        std::size_t bytes;
    };
    const TitleCase titles[] = {
        {Section::AngularMisclosure, blanks(18) + "Определение угловой невязки", 70},
        {Section::IncrementCorrections, blanks(8) + "Определение поправок в приращения координат",
         90},
        {Section::Adjustment,
         blanks(2) +
             "уравнивание приращений координат, вычисление координат точек теодолитного хода",
         150},
    };
    for (const auto& t : titles) {
        SCOPED_TRACE(t.bytes);
        const std::string title = oneLine(t.section, [](auto& l) { l.title(); });
        EXPECT_EQ(title, t.expected);
        EXPECT_EQ(title.size(), t.bytes);
    }
}

TEST(ListingWriter, ControlLinesPutEveryFieldInItsColumn) {
    // The fields end at columns 84 for X, 97 for Y and 107 for H, so the line is exactly as wide
    // as the rule.
    EXPECT_EQ(oneLine(Section::AngularMisclosure,
                      [](auto& l) { l.controlPoint("pp2222", 593951.78, 2325309.07, 205.321); }),
              "  pp2222" + blanks(66) + "593951.780" + "  2325309.070" + "   205.321");
    Bearing bearing;
    bearing.distance = 425.0431;
    bearing.split = {236, 47, 6.42};
    // Degrees end at column 32 whether they have three digits, as here, or two, as in the closing
    // direction below, which also has no distance after it.
    EXPECT_EQ(oneLine(Section::AngularMisclosure, [&](auto& l) { l.controlDirection(bearing); }),
              blanks(29) + "236" + " 47" + "  6.4" + "    425.043");
    EXPECT_EQ(oneLine(Section::AngularMisclosure,
                      [](auto& l) {
                          l.closingDirection({79, 59, 6.44});
                      }),
              blanks(30) + "79" + " 59" + "  6.4");
}

TEST(ListingWriter, StationLinesCarryTheFieldsOfTheirSection) {
    // After the angle come its correction in seconds and the corrections of dX and dY, then X, Y
    // and H. All are filled in for every section, so a field absent from a line was left out by
    // the writer.
    StationFields start{"pp1111", {56, 25, 48.1}, 2.6922,     0.0049,
                        -0.0032,  593718.95,      2324953.47, 225.123};
    const std::string angle = "  pp1111" + blanks(3) + "56" + " 25" + " 48";
    EXPECT_EQ(oneLine(Section::AngularMisclosure, [&](auto& l) { l.station(start); }),
              angle + blanks(55) + "593718.950" + "  2324953.470" + "   225.123");
    // The angle correction takes 8 of the 55 blanks of the first section, 8 + 47 = 55, so X stays
    // in its column.
    EXPECT_EQ(oneLine(Section::IncrementCorrections, [&](auto& l) { l.station(start); }),
              angle + "    2.69" + blanks(47) + "593718.950" + "  2324953.470" + "   225.123");
    // The two increment corrections end at columns 62 and 73, where a leg line has its dX and dY.
    // X again ends at 84.
    EXPECT_EQ(oneLine(Section::Adjustment, [&](auto& l) { l.station(start); }),
              angle + "    2.69" + blanks(30) + "0.005" + "     -0.003" + " 593718.950" +
                  "  2324953.470" + "   225.123");

    // An intermediate station: its name as the sheet's 8 bytes hold it, no H.
    StationFields t1{"      T1", {232, 31, 48}, 0, 0, 0, 593669.6292, 2325068.4611, std::nullopt};
    // Without an H the line ends after Y; no blanks are written in its place.
    EXPECT_EQ(oneLine(Section::AngularMisclosure, [&](auto& l) { l.station(t1); }),
              "      T1  232 31 48" + blanks(55) + "593669.629" + "  2325068.461");
}

TEST(ListingWriter, AngleSecondsAreRoundedHalfAwayAndLongNamesAreWrittenWhole) {
    struct Case {
        const char* name;
        MeasuredAngle angle;
        std::string start;
    };
    // 48.5 tells the rounding rules apart: half away from zero gives 49, half to even would give
    // 48. In the last case 59.5 becomes 60 and is not carried into the minutes.
    const Case cases[] = {
        {"BazaKZM0", {1, 2, 48.5}, "BazaKZM0    1  2 49"},
        {"Пункт", {1, 2, 11.9}, "Пункт    1  2 12"},  // 10 bytes: no blank, nothing cut
        {"p", {359, 59, 59.5}, "       p  359 59 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string line = oneLine(Section::AngularMisclosure, [&](auto& l) {
            l.station({c.name, c.angle, 0, 0, 0, 1, 2, std::nullopt});
        });
        // The gap after the seconds stays the same for the 10-byte name, so its coordinates stand
        // further right than those of the other two.
        EXPECT_EQ(line, c.start + blanks(60) + "1.000" + blanks(8) + "2.000");
    }
}

TEST(ListingWriter, LegAndEndPointCheckLines) {
    Leg leg;
    leg.split = {113, 12, 54.48};
    leg.dx = -49.3214;
    leg.dy = 114.9906;
    // The distance is passed beside the leg, not taken from it. Unlike a station's angle, the
    // direction keeps a tenth of a second: 54.48 is shown as 54.5.
    EXPECT_EQ(oneLine(Section::Adjustment, [&](auto& l) { l.leg(leg, 125.122); }),
              blanks(29) + "113" + " 12" + " 54.5" + "    125.122" + "    -49.321" + "    114.991");

    const MeasuredAngle angle{219, 53, 24};
    const std::string start = "  pp5555  219 53 24";
    // In the first section the angle correction is not printed at all, not even as 0.00.
    EXPECT_EQ(
        oneLine(Section::AngularMisclosure,
                [&](auto& l) { l.endPointCheck("pp5555", angle, 0, 593350.639, 2325201.152); }),
        start + blanks(55) + "593350.639" + "  2325201.152" + " (kontrol)");
    // The third section gives the end point no increment corrections, unlike a station, so both
    // sections produce the same line.
    for (Section section : {Section::IncrementCorrections, Section::Adjustment}) {
        EXPECT_EQ(oneLine(section,
                          [&](auto& l) {
                              l.endPointCheck("pp5555", angle, 2.6922, 593350.65, 2325201.12);
                          }),
                  start + "    2.69" + blanks(47) + "593350.650" + "  2325201.120" + " (kontrol)");
    }
}

TEST(ListingWriter, SummaryBlockOfTheTestExampleSectionTwo) {
    SummaryFigures f;
    f.angularMisclosure = {0, 0, -24.2302};
    f.length = 654.267;
    f.sumDx = -368.32567;
    f.sumDy = 247.66664;
    // One minute is the factor 20 times Sqrt(9) for the example's nine angles, 60 seconds.
    f.angularTolerance = {0, 1, 0};
    f.theoreticalDx = -368.3;
    f.theoreticalDy = 247.65;
    f.angularToleranceFactor = 20;
    // The coordinate misclosures are the sums less the theoretical values: -368.32567 + 368.3 =
    // -0.02567 and 247.66664 - 247.65 = 0.01664.
    f.fx = -0.02567;
    f.fy = 0.01664;
    f.absolute = 0.030;
    // The denominator of the relative misclosure, length over absolute misclosure: 654.267 / 0.030
    // = 21808.9, printed as the whole number 21809.
    f.relative = 21808.9;
    f.absoluteTolerance = 0.10;
    f.relativeTolerance = 3000;
    const auto lines = sectionLines(Section::IncrementCorrections, [&](auto& l) { l.summary(f); });
    const std::vector<std::string> expected = {
        "      mb =  0  0 -24.2               P =     654.267   -368.326    247.667",
        "mb(доп.) =  0  1  0.0" + blanks(33) + "-368.300" + "    247.650",
        "mb(доп.) =   20(сек.) x Sqrt(i)" + blanks(25) + "-0.026" + "      0.017",
        blanks(52) + "f(abs) =    0.030" + blanks(12) + "f(отн.) = 1 :       21809",
        blanks(47) + "f(abs доп.) =    0.100 м" + blanks(5) + "f(отн. доп.) = 1 :   3000",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ListingWriter, ATraverseClosingToTheMillimetreShowsADashForTheRelativeMisclosure) {
    // The misclosures keep their default values here, and only the factor and the tolerances are
    // set.
    SummaryFigures f;
    f.angularToleranceFactor = 20;
    f.absoluteTolerance = 0.1;
    f.relativeTolerance = 3000;
    const auto lines = sectionLines(Section::AngularMisclosure, [&](auto& l) { l.summary(f); });
    // A fatal check, since lines[3] below must exist.
    ASSERT_EQ(lines.size(), 5u);
    // A length divided by a zero misclosure has no value, so a dash stands where the last digit of
    // the number would be.
    EXPECT_EQ(lines[3],
              blanks(52) + "f(abs) =    0.000" + blanks(12) + "f(отн.) = 1 :" + blanks(11) + "-");
}

TEST(ListingWriter, WarningLines) {
    EXPECT_EQ(oneLine(Section::AngularMisclosure, [](auto& l) { l.angleWarning(); }),
              blanks(10) + "Углы не в допуске !!!");
    EXPECT_EQ(oneLine(Section::Adjustment, [](auto& l) { l.lineWarning(); }),
              blanks(8) + "Линии не в допуске !!!");
    // With a direction the warning becomes two lines, an empty one first. The hint follows the
    // exclamation marks without a blank and names whole degrees only, 327 out of 327 2 26.
    const auto hint = sectionLines(Section::IncrementCorrections, [](auto& l) {
        l.lineWarningWithHint({327, 2, 26});
    });
    const std::vector<std::string> expected = {
        "", blanks(8) +
                "Линии не в допуске !!!Возможно, ошибка в линии с А(дир.) примерно = 327 +-180 "
                "градусов"};
    EXPECT_EQ(hint, expected);
}

TEST(ListingWriter, TakeGivesTheLinesSoFarAndStartsANewPiece) {
    ListingWriter listing(Section::IncrementCorrections);
    listing.emptyLine();
    listing.title();
    EXPECT_EQ(listing.take(),
              "\r\n" + blanks(8) + "Определение поправок в приращения координат\r\n");
    // The same writer goes on after take(), and the new piece holds nothing of the title already
    // handed over.
    listing.rule();
    EXPECT_EQ(listing.take(), std::string(107, '-') + "\r\n");
    // With nothing written since the last call the piece is empty, without even a line end.
    EXPECT_EQ(listing.take(), "");
}

}  // namespace
}  // namespace pelgor

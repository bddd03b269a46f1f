#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "compute/listing_sections.hpp"
#include "compute/traverse_files.hpp"
#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"

namespace pelgor {
namespace {

using testing::AngleRow;
using testing::FormFixture;
using testing::listingSections;
using testing::normalCatalogue;
using testing::normalSheet;
using testing::summaryAndWarnings;

const std::string Angles = "Углы не в допуске !!!";
const std::string Lines = "Линии не в допуске !!!";

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}

// Traverses along a meridian: every direction is 0, 180 or 360 degrees, so
// the misclosures come out as exact binary fractions.
class TraverseEdgeCases : public FormFixture {
  protected:
    void SetUp() override {
        chooseFolder();
        EnableSessionCommands(form);
    }

    // Due south from s (300, 0) through two stations to e, legs apart; the
    // typed last leg and the angle at e are the test's.
    void southTraverse(double lastLeg, AngleRow endAngle, double legs = 100) {
        folder.write("Obcat.txt",
                     normalCatalogue(
                         {{"o", 400, 0}, {"s", 300, 0}, {"e", 300 - 3 * legs, 0}, {"q", -200, 0}}));
        endAngle.name = "e";
        folder.write("Thdat.txt",
                     normalSheet("o", {"s", 180, 0, 0}, {{"T1", 180, 0, 0}, {"T2", 180, 0, 0}},
                                 {legs, legs, lastLeg}, endAngle, "q"));
        form.session.StationCount = 2;
    }

    ClickOutcome compute() { return form.press(Control::Button3); }

    std::string listing() const { return folder.read("Thlst.txt"); }
};

TEST_F(TraverseEdgeCases, MisclosuresExactlyAtTheirTolerancesPass) {
    struct Case {
        const char* name;
        double lastLeg;
        AngleRow endAngle;
        const char* angularFactor;  // Edit24; n = 4, so t = 2 · factor
        const char* absoluteLimit;  // Edit26
        std::vector<std::string> messages;
    };
    // Legs of 50 m; an angle at e 1′52.5″ (0.03125°) too large gives f = 112.5″,
    // a last leg 0.5 m too long gives fs = 0.5 m.
    const AngleRow off{"", 180, 1, 52.5};
    const AngleRow exact{"", 180, 0, 0};
    const Case cases[] = {
        {"angles_at_tolerance", 50, off, "56.25", "0.10", {}},
        {"angles_over_tolerance", 50, off, "56.2", "0.10", {Angles, Angles, Angles}},
        {"lines_at_tolerance", 50.5, exact, "20", "0.5", {}},
        {"lines_over_tolerance", 50.5, exact, "20", "0.499", {Lines, Lines}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.clearShown();
        southTraverse(c.lastLeg, c.endAngle, 50);
        window.setText(Control::Edit24, c.angularFactor);
        window.setText(Control::Edit26, c.absoluteLimit);
        EXPECT_EQ(compute(), ClickOutcome::Completed);
        EXPECT_EQ(window.messages(), c.messages);
    }
}

TEST_F(TraverseEdgeCases, ATraverseWithoutStationsHasOneLegAndACountLineOnly) {
    folder.write("Obcat.txt",
                 normalCatalogue({{"o", 400, 0}, {"s", 300, 0}, {"e", 250, 0}, {"q", 100, 0}}));
    folder.write("Thdat.txt", normalSheet("o", {"s", 180, 0, 0}, {}, {50}, {"e", 180, 0, 0}, "q"));
    form.session.StationCount = 0;
    EXPECT_EQ(compute(), ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Pelgor.txt"), "         0\r\n");

    const auto sections = listingSections(listing());
    ASSERT_EQ(sections.size(), 3u);
    const auto& first = sections[0];
    ASSERT_GT(first.size(), 11u);
    EXPECT_TRUE(first[8].starts_with("       s  180  0  0"));  // station line of the start
    EXPECT_EQ(first[9].substr(0, 29), blanks(29));             // the only leg
    EXPECT_TRUE(first[10].starts_with("       e  180  0  0"));
    EXPECT_TRUE(first[10].ends_with(" (kontrol)"));
    // n = 2 angles: t = 20″ · √2 = 28.3″.
    EXPECT_TRUE(summaryAndWarnings(first).at(1).starts_with("mb(доп.) =  0  0 28.3"));
}

// Coordinates near the largest doubles read well but overflow in the walk:
// the computation stops with the input/output error, and no infinite figure
// reaches a file.
TEST_F(TraverseEdgeCases, CoordinatesThatOverflowTheWalkAreRefused) {
    // Typed with blanks between the fields: in fixed columns such numbers
    // would touch the names, and the normalization would refuse the lines.
    std::string catalogue = "4\r\n";
    for (const auto& [name, x, y] :
         {std::tuple{"o", -1.5e308, 0.0}, std::tuple{"s", 1.5e308, 0.0},
          std::tuple{"e", 1.5e308, 50.0}, std::tuple{"q", 1.5e308, 100.0}}) {
        catalogue +=
            std::string(name) + " " + formatFixed(x, 3) + " " + formatFixed(y, 3) + " 100.000\r\n";
    }
    folder.write("Obcat.txt", catalogue);
    folder.write("Thdat.txt", normalSheet("o", {"s", 90, 0, 0}, {}, {50}, {"e", 180, 0, 0}, "q"));
    form.session.StationCount = 0;
    EXPECT_EQ(compute(), ClickOutcome::Failed);
    ASSERT_EQ(window.errors().size(), 1u);
    EXPECT_NE(window.errors()[0].find("так велики"), std::string::npos) << window.errors()[0];
    EXPECT_EQ(window.errors()[0].find("Внутренняя ошибка"), std::string::npos);
    EXPECT_FALSE(testing::containsNonFinite(folder.has("Thlst.txt") ? listing() : ""));
    EXPECT_FALSE(folder.has("Pelgor.txt"));
}

TEST_F(TraverseEdgeCases, AMisclosureAcrossNorthIsTheSmallAngleBetweenTheDirections) {
    // Due north: the given closing direction is 0, the computed one
    // 359°59′50″, so f is −10″ and not +359°59′50″.
    folder.write("Obcat.txt",
                 normalCatalogue({{"o", 0, 0}, {"s", 100, 0}, {"e", 300, 0}, {"q", 400, 0}}));
    folder.write("Thdat.txt", normalSheet("o", {"s", 180, 0, 0}, {{"T1", 180, 0, 0}}, {100, 100},
                                          {"e", 179, 59, 50}, "q"));
    form.session.StationCount = 1;
    EXPECT_EQ(compute(), ClickOutcome::Completed);
    EXPECT_TRUE(window.messages().empty());

    const auto sections = listingSections(listing());
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_TRUE(summaryAndWarnings(sections[0]).at(0).starts_with("      mb =  0  0 -10.0"));
    // c = +10″ / 3 on every angle.
    EXPECT_TRUE(sections[1].at(8).starts_with("       s  180  0  0    3.33"));
    const auto result = splitLines(folder.read("Pelgor.txt"));
    ASSERT_EQ(result.size(), 2u);
    EXPECT_TRUE(result[1].starts_with("      T1       200.000"));
}

TEST_F(TraverseEdgeCases, APerfectlyClosingTraverseShowsNoInfiniteRelativeMisclosure) {
    southTraverse(100, {"", 180, 0, 0});
    EXPECT_EQ(compute(), ClickOutcome::Completed);
    EXPECT_TRUE(window.errors().empty());
    EXPECT_TRUE(window.messages().empty());

    const auto sections = listingSections(listing());
    ASSERT_EQ(sections.size(), 3u);
    for (const auto& section : sections) {
        EXPECT_EQ(summaryAndWarnings(section).at(3), blanks(52) + "f(abs) =    0.000" + blanks(12) +
                                                         "f(отн.) = 1 :" + blanks(11) + "-");
    }
    EXPECT_FALSE(testing::containsNonFinite(listing()));
    EXPECT_FALSE(testing::containsNonFinite(folder.read("Pelgor.txt")));
    EXPECT_EQ(folder.read("Pelgor.txt"),
              "         2\r\n"
              "      T1       200.000         0.000     0.000\r\n"
              "      T2       100.000         0.000     0.000\r\n");
}

// Northings of seven digits fill the 11-byte X field of the adjustment's
// station lines: a blank still parts every number from the one before it.
TEST_F(TraverseEdgeCases, SevenDigitCoordinatesKeepEveryColumnApart) {
    const double x0 = 6100000;
    const double y0 = 8500000;
    folder.write(
        "Obcat.txt",
        normalCatalogue(
            {{"o", x0 + 400, y0}, {"s", x0 + 300, y0}, {"e", x0, y0}, {"q", x0 - 200, y0}}));
    folder.write("Thdat.txt",
                 normalSheet("o", {"s", 180, 0, 0}, {{"T1", 180, 0, 0}, {"T2", 180, 0, 0}},
                             {100, 100, 100.03}, {"e", 180, 0, 0}, "q"));
    form.session.StationCount = 2;
    ASSERT_EQ(compute(), ClickOutcome::Completed);

    const auto sections = listingSections(listing());
    ASSERT_EQ(sections.size(), 3u);
    const auto t1 =
        std::find_if(sections[2].begin(), sections[2].end(),
                     [](const std::string& line) { return line.starts_with("      T1"); });
    ASSERT_NE(t1, sections[2].end());
    EXPECT_EQ(*t1, "      T1  180  0  0    0.00" + blanks(30) + "0.010" + "      0.000" +
                       " 6100200.010" + "  8500000.000");
    // No word of the listing holds two numbers run together.
    for (const std::string& line : splitLines(listing())) {
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            EXPECT_LE(std::count(word.begin(), word.end(), '.'), 1) << line;
        }
    }
}

TEST_F(TraverseEdgeCases, ATraverseOfLengthZeroStopsBeforeAnyCorrectionIsComputed) {
    southTraverse(0, {"", 180, 0, 0}, 0);
    folder.write("Pelgor.txt", "earlier result\r\n");
    EXPECT_EQ(compute(), ClickOutcome::Stopped);
    EXPECT_TRUE(window.errors().empty());
    ASSERT_FALSE(window.messages().empty());
    EXPECT_EQ(window.messages().back(),
              "Сумма длин линий хода равна 0: поправки в приращения координат вычислить нельзя. "
              "Вычисление прекращено.");
    EXPECT_EQ(folder.read("Pelgor.txt"), "earlier result\r\n");
    EXPECT_FALSE(window.isEnabled(Control::Button18));

    // Section 1 is written whole and shown.
    const auto sections = listingSections(listing());
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_TRUE(summaryAndWarnings(sections[0]).at(0).find("P =       0.000") != std::string::npos);
    EXPECT_EQ(window.paneLines(Control::Memo3), splitLines(listing()));
    EXPECT_FALSE(testing::containsNonFinite(listing()));
}

}  // namespace
}  // namespace pelgor

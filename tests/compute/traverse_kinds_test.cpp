#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <variant>
#include <vector>

#include "core/point_line.hpp"
#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "formats/computation_sheet.hpp"
#include "support/cli_run.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"
#include "traverse/kind_texts.hpp"
#include "traverse/sheet_layout.hpp"
#include "traverse/tolerances.hpp"
#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/sketch_model.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;

// One station T1 between B (0, 0) and C near (100, 100): the first leg runs
// east, the second north, 100 m each, so every figure is worked by hand.
// The sheets name the ends the way each kind does.
const std::string OrientedStart = "A\r\nB 270 0 0\r\n100\r\nT1 90 0 0\r\n100\r\n";
const std::string CoordinateStart = "B\r\n100\r\nT1 90 0 0\r\n100\r\n";
const std::string OrientedEnd = "C 270 0 0\r\nD\r\n";
const std::string CoordinateEnd = "C\r\n";

// A (−100, 0) behind B gives the direction 0 from A to B; D lies due east of C.
std::string catalogue(const std::vector<std::string>& points) {
    std::string text = std::to_string(points.size()) + "\r\n";
    for (const std::string& point : points) {
        text += point + "\r\n";
    }
    return text;
}

std::string resultLine(const std::string& name, double x, double y) {
    return pointLine(name, x, y, 0) + "\r\n";
}

class TraverseKinds : public FormFixture {
  protected:
    TraverseKinds() {
        chooseFolder();
        EnableSessionCommands(form);
    }

    ClickOutcome compute(const std::string& sheet, const std::vector<std::string>& points) {
        folder.write("Thdat.txt", sheet);
        folder.write("Obcat.txt", catalogue(points));
        return form.press(Control::Button3);
    }

    bool listingHas(std::string_view line) const {
        return folder.read("Thlst.txt").find(std::string(line) + "\r\n") != std::string::npos;
    }

    static nlohmann::json reference(const std::string& kind, const char* file) {
        return nlohmann::json::parse(testing::readTestData("kinds/" + kind + "/" + file));
    }
};

// The misclosure (−0.03, −0.04) over P = 200 m puts T1 at (0.015, 100.020)
// whichever end gives the orientation.
TEST_F(TraverseKinds, OneOrientationCarriesTheDirectionsFromItsEnd) {
    const std::string T1 = resultLine("T1", 0.015, 100.02);

    ASSERT_EQ(
        compute(OrientedStart + CoordinateEnd, {"A -100 0 0", "B 0 0 0", "C 100.03 100.04 0"}),
        ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Pelgor.txt"), "         1\r\n" + T1);
    EXPECT_TRUE(listingHas(NoEndOrientationLine));
    EXPECT_TRUE(listingHas(noAngularMisclosureLine(true, false)));
    EXPECT_TRUE(listingHas("       C" + std::string(69, ' ') + "100.000      100.000 (kontrol)"));
    EXPECT_TRUE(
        listingHas("      mb =          -               P =     200.000    100.000    "
                   "100.000"));
    EXPECT_TRUE(window.messages().empty());

    ASSERT_EQ(compute(CoordinateStart + OrientedEnd,
                      {"B 0 0 0", "C 100.03 100.04 0", "D 100.03 200.04 0"}),
              ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Pelgor.txt"), "         1\r\n" + T1);
    EXPECT_TRUE(listingHas(NoStartOrientationLine));
    EXPECT_TRUE(listingHas(CarriedBackLine));
    EXPECT_TRUE(listingHas(noAngularMisclosureLine(false, true)));
    // The start point has no angle; its first leg runs east.
    EXPECT_TRUE(listingHas("       B" + std::string(71, ' ') + "0.000        0.000     0.000"));
    EXPECT_TRUE(
        listingHas("                              90  0  0.0    100.000      0.000    100.000"));
}

// Walked with the first leg north, the traverse ends at (100, −100); turned
// by 90° onto the catalogue's chord it ends at (100, 100), 0.05 m short of C
// in x and in y, which the compass rule spreads.
TEST_F(TraverseKinds, CoordinatesOnlyTurnTheWalkOntoTheChord) {
    ASSERT_EQ(compute(CoordinateStart + CoordinateEnd, {"B 0 0 0", "C 100.05 100.05 0"}),
              ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Pelgor.txt"), "         1\r\n" + resultLine("T1", 0.025, 100.025));
    EXPECT_TRUE(listingHas(std::string(TurnedOntoChordLine) + "   90  0  0.0"));
    EXPECT_TRUE(listingHas(std::string(ChordLineStart) + "    141.421" +
                           std::string(ChordLineCatalogue) + "    141.492" +
                           std::string(ChordLineRatio) + "  0.999500"));
    EXPECT_TRUE(listingHas(noAngularMisclosureLine(false, false)));
}

// The computation sheet of a traverse by coordinates only: no orientation
// rows, the turn and the chord instead of the given directions, no sums of
// angles that nothing checks.
TEST_F(TraverseKinds, TheComputationSheetShowsTheTurnInsteadOfTheDirections) {
    ASSERT_EQ(compute(CoordinateStart + CoordinateEnd, {"B 0 0 0", "C 100.05 100.05 0"}),
              ClickOutcome::Completed);
    auto read = computeFolderTraverse(folder.path(), defaultTolerances());
    ASSERT_TRUE(std::holds_alternative<ComputedTraverse>(read));
    const ComputationSheet sheet = computationSheet(std::get<ComputedTraverse>(read), nullptr);
    EXPECT_EQ(sheet.givenDirections,
              std::vector<std::string>{"ход повернут вокруг начального пункта на угол "
                                       "90°00′00.0″; замыкающая: по ходу 141.421 м, по каталогу "
                                       "141.492 м"});
    ASSERT_EQ(sheet.controlPoints.rows.size(), 2u);  // B and C
    // B, its leg, T1, its leg, C: no orientation point, no closing direction.
    EXPECT_EQ(sheet.rows.size(), 5u);
    EXPECT_EQ(sheet.summary.front(), noAngularMisclosureText(false, false));
    EXPECT_TRUE(sheet.sums.at(1).empty());  // no sum of measured angles
}

TEST_F(TraverseKinds, AnOpenEndIsComputedOnlyWhenTheUserAgrees) {
    const std::vector<std::string> points{"A -100 0 0", "B 0 0 0"};
    window.answerNext(false);
    EXPECT_EQ(compute(OrientedStart + CoordinateEnd, points), ClickOutcome::Stopped);
    ASSERT_EQ(window.shown().size(), 1u);
    EXPECT_EQ(window.shown()[0].kind, testing::Shown::Kind::Question);
    EXPECT_EQ(window.shown()[0].title, "Висячий ход");
    EXPECT_EQ(window.shown()[0].text,
              "Пункт C не найден в каталоге. Вычислить ход как висячий (без контроля)?");
    EXPECT_FALSE(folder.has("Thlst.txt"));
    EXPECT_FALSE(folder.has("Pelgor.txt"));

    window.clearShown();
    window.answerNext(true);
    ASSERT_EQ(compute(OrientedStart + CoordinateEnd, points), ClickOutcome::Completed);
    EXPECT_EQ(window.shown().size(), 1u);  // asked once for the three sections
    // No correction: the new end point is among the new points.
    EXPECT_EQ(folder.read("Pelgor.txt"),
              "         2\r\n" + resultLine("T1", 0, 100) + resultLine("C", 100, 100));
    EXPECT_TRUE(listingHas("       C" + std::string(OpenEndPointText)));
    EXPECT_TRUE(listingHas(NoCheckLine));
    // Its walked coordinates, with no "(kontrol)": nothing to check.
    EXPECT_TRUE(listingHas("       C" + std::string(69, ' ') + "100.000      100.000"));
}

// A point by angle and distance from an oriented station: A (−100, 0)
// behind B gives the back direction 180°, and 270° turns it east.
TEST_F(TraverseKinds, OneLegHangingFromAnOrientedStartGivesThePolarPoint) {
    window.answerNext(true);
    ASSERT_EQ(compute("A\r\nB 270 0 0\r\n100.004\r\nC\r\n", {"A -100 0 0", "B 0 0 0"}),
              ClickOutcome::Completed);
    EXPECT_EQ(folder.read("Pelgor.txt"), "         1\r\n" + resultLine("C", 0, 100.004));
    EXPECT_TRUE(listingHas("       C" + std::string(OpenEndPointText)));
    EXPECT_TRUE(listingHas(NoCheckLine));

    const auto run = testing::runPelgorCli({"compute", folder.path().string(), "--open"});
    EXPECT_EQ(run.status, 0) << run.messages;
    EXPECT_EQ(folder.read("Pelgor.txt"), "         1\r\n" + resultLine("C", 0, 100.004));
}

TEST_F(TraverseKinds, TraversesThatCannotBeOrientedAreRefusedBeforeAnythingIsWritten) {
    struct Case {
        std::string sheet;
        std::vector<std::string> points;
        std::string message;
    };
    const std::vector<Case> cases = {
        {CoordinateStart + CoordinateEnd,
         {"B 0 0 0"},
         "Ход без ориентирного пункта в начале и с новым конечным пунктом C ориентировать нельзя: "
         "нет ни исходного дирекционного угла, ни второго пункта с координатами. Вычисление "
         "прекращено."},
        {CoordinateStart + "B\r\n",
         {"B 0 0 0"},
         "Ход по координатам без ориентирных пунктов нельзя ориентировать: начальный и конечный "
         "пункты совпадают, направления замыкающей нет. Вычисление прекращено."},
        // One leg to a known point checks nothing; without an orientation
        // point one leg is no traverse either.
        {"A\r\nB 270 0 0\r\n100\r\nC\r\n",
         {"A -100 0 0", "B 0 0 0", "C 0 100 0"},
         sheetStructureMessage(4)},
        {"B\r\n100\r\nC\r\n", {"B 0 0 0"}, sheetStructureMessage(3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        window.clearShown();
        EXPECT_EQ(compute(c.sheet, c.points), ClickOutcome::Stopped);
        EXPECT_EQ(window.messages(), std::vector<std::string>{c.message});
        EXPECT_FALSE(folder.has("Thlst.txt"));
        EXPECT_FALSE(folder.has("Pelgor.txt"));
    }
}

TEST_F(TraverseKinds, StationsOfAnOpenTraverseGoIntoTheCatalogueOnlyWhenAsked) {
    window.answerNext(true);
    ASSERT_EQ(compute(OrientedStart + CoordinateEnd, {"A -100 0 0", "B 0 0 0"}),
              ClickOutcome::Completed);
    window.clearShown();
    window.answerNext(false);
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Stopped);
    ASSERT_EQ(window.shown().size(), 1u);
    EXPECT_EQ(window.shown()[0].text, OpenEndToCatalogueQuestion);
    EXPECT_EQ(folder.read("Obcat.txt").find("T1"), std::string::npos);

    window.answerNext(true);
    EXPECT_EQ(form.press(Control::Button18), ClickOutcome::Completed);
    const std::string added = folder.read("Obcat.txt");
    EXPECT_NE(added.find("T1"), std::string::npos);
    EXPECT_NE(added.find("       C"), std::string::npos);
}

TEST_F(TraverseKinds, TheCommandLineComputesAnOpenTraverseOnlyWithOpen) {
    folder.write("Thdat.txt", OrientedStart + CoordinateEnd);
    folder.write("Obcat.txt", catalogue({"A -100 0 0", "B 0 0 0"}));
    const std::string dir = folder.path().string();

    auto run = testing::runPelgorCli({"compute", dir});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find("Висячий ход: Пункт C не найден в каталоге. Вычислить ход как "
                                "висячий (без контроля)? — Нет (без --open)"),
              std::string::npos);
    EXPECT_FALSE(folder.has("Pelgor.txt"));

    run = testing::runPelgorCli({"compute", dir, "--open"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(folder.read("Pelgor.txt"),
              "         2\r\n" + resultLine("T1", 0, 100) + resultLine("C", 100, 100));

    // --yes answers other questions, not this one.
    run = testing::runPelgorCli({"stations-to-catalogue", dir, "--yes"});
    EXPECT_EQ(run.status, 1);
    run = testing::runPelgorCli({"stations-to-catalogue", dir, "--open"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.messages.find(std::string(OpenEndToCatalogueQuestion) +
                                "\nЧтобы добавить их, повторите команду с --force"),
              std::string::npos);
    run = testing::runPelgorCli({"stations-to-catalogue", dir, "--open", "--force"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(folder.read("Obcat.txt").find("       C"), std::string::npos);
}

// The tools on the folder: the exports hold the points the kind has, and
// the diagnosis says what the kind's checks cannot find.
TEST_F(TraverseKinds, TheToolsTakeEveryKind) {
    folder.write("Thdat.txt", OrientedStart + CoordinateEnd);
    folder.write("Obcat.txt", catalogue({"A -100 0 0", "B 0 0 0"}));
    const std::string dir = folder.path().string();
    // The tools read the files as a computation leaves them.
    ASSERT_EQ(testing::runPelgorCli({"compute", dir, "--open"}).status, 0);
    EXPECT_EQ(testing::runPelgorCli({"export", dir, "--csv", "--control"}).status, 1);
    ASSERT_EQ(testing::runPelgorCli({"export", dir, "--csv", "--control", "--open"}).status, 0);
    EXPECT_EQ(folder.read("Pelgor.csv"),
              "Пункт;X;Y;H;Тип\r\nA;-100.000;0.000;0.000;исходный\r\n"
              "B;0.000;0.000;0.000;исходный\r\nT1;0.000;100.000;0.000;ход\r\n"
              "C;100.000;100.000;0.000;ход\r\n");
    auto run = testing::runPelgorCli({"diagnose", dir, "--open"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.substr(0, run.out.find("МНК")),
              noAngularMisclosureText(true, false) + "; " + std::string(NoAngleBlunderText) + "\n" +
                  std::string(NoLinearMisclosureText) + "\n" + std::string(NoBlunderFoundOpenText) +
                  "\n");

    // The last leg 0.5 m too long: one orientation finds the leg, a
    // traverse turned onto its chord cannot.
    const std::string longLeg = "T1 90 0 0\r\n100.5\r\nC";
    folder.write("Obcat.txt", catalogue({"A -100 0 0", "B 0 0 0", "C 100 100 0"}));
    folder.write("Thdat.txt", "A\r\nB 270 0 0\r\n100\r\n" + longLeg + "\r\n");
    ASSERT_EQ(testing::runPelgorCli({"compute", dir}).status, 0);
    run = testing::runPelgorCli({"diagnose", dir});
    EXPECT_NE(run.out.find("Вероятная грубая ошибка в линии T1 - C: измеренная длина больше"),
              std::string::npos)
        << run.out;
    folder.write("Thdat.txt", "B\r\n100\r\n" + longLeg + "\r\n");
    ASSERT_EQ(testing::runPelgorCli({"compute", dir}).status, 0);
    run = testing::runPelgorCli({"diagnose", dir});
    EXPECT_NE(run.out.find(std::string(NoLineBlunderOnChordText)), std::string::npos) << run.out;
}

// The sketch draws only the orientation lines the kind has, keeps the
// lacking orientation point out of the drawing, marks an open end and says
// the kind first in its legend.
TEST_F(TraverseKinds, TheSketchShowsWhatTheKindHas) {
    window.answerNext(true);
    ASSERT_EQ(compute(OrientedStart + CoordinateEnd, {"A -100 0 0", "B 0 0 0"}),
              ClickOutcome::Completed);
    auto read = computeFolderTraverse(folder.path(), defaultTolerances(), true);
    ASSERT_TRUE(std::holds_alternative<ComputedTraverse>(read));
    const ComputedTraverse& computed = std::get<ComputedTraverse>(read);
    const TraverseSketch sketch =
        buildSketch(computed, locateBlunder(computed), 1000, 800, std::nullopt);
    ASSERT_EQ(sketch.points.size(), 5u);  // A, B, T1, C and the lacking orientation point
    EXPECT_FALSE(sketch.points[0].absent);
    EXPECT_TRUE(sketch.points[4].absent);
    EXPECT_TRUE(sketch.points[3].openEnd);
    EXPECT_FALSE(sketch.points[3].control);
    ASSERT_EQ(sketch.orientationLines.size(), 1u);
    EXPECT_EQ(sketch.legend.front(), kindDescription(true, false, true));
    EXPECT_EQ(sketch.misclosure.line.from.x, sketch.misclosure.line.to.x);
    EXPECT_EQ(sketch.misclosure.line.from.y, sketch.misclosure.line.to.y);
}

TEST_F(TraverseKinds, ThePrintableReportNamesTheKind) {
    window.answerNext(true);
    ASSERT_EQ(compute(OrientedStart + CoordinateEnd, {"A -100 0 0", "B 0 0 0"}),
              ClickOutcome::Completed);
    form.press(Control::Button9);
    ASSERT_EQ(form.press(Control::Button6), ClickOutcome::Completed);
    const auto lines = splitLines(folder.read("Thlst.txt"));
    ASSERT_GT(lines.size(), 10u);
    // Labelled as the header fields are, right-aligned in 22 bytes.
    EXPECT_EQ(lines[10],
              rightAligned("Вид хода: ", 22) + std::string(kindDescription(true, false, true)));
}

// The reference traverses of each kind, typed with irregular blanks and
// decimal commas: the classic coordinates computed another way.
TEST_F(TraverseKinds, TheClassicCoordinatesAgreeWithTheReference) {
    for (const std::string kind :
         {"oriented-coordinate", "coordinate-oriented", "coordinate-coordinate", "oriented-open"}) {
        SCOPED_TRACE(kind);
        for (const char* file : {"Obcat.txt", "Thdat.txt"}) {
            folder.write(file, testing::readTestData("kinds/" + kind + "/" + file));
        }
        if (kind == "oriented-open") {
            window.answerNext(true);
        }
        ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
        auto computed = computeFolderTraverse(folder.path(), defaultTolerances(), true);
        ASSERT_TRUE(std::holds_alternative<ComputedTraverse>(computed));
        const ComputedTraverse& traverse = std::get<ComputedTraverse>(computed);
        std::vector<ControlPoint> points =
            adjustedStations(traverse.traverse, traverse.adjustment.walk);
        if (traverse.traverse.kind.openEnd) {
            const PlanePoint& end = traverse.adjustment.walk.end;
            points.push_back({traverse.traverse.end.name, end.x, end.y, 0});
        }
        const auto classic = reference(kind, "classic.json");
        ASSERT_EQ(points.size(), classic.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_EQ(points[i].name.substr(points[i].name.find_first_not_of(' ')),
                      classic[i]["name"].get<std::string>());
            EXPECT_NEAR(points[i].x, classic[i]["x"].get<double>(), 1e-4) << i;
            EXPECT_NEAR(points[i].y, classic[i]["y"].get<double>(), 1e-4) << i;
        }
    }
}

}  // namespace
}  // namespace pelgor

/*
 * Runs the least-squares adjustment on traverses of several kinds, each with its own stored data
 * set. One test goes through the command line and compares the JSON result with reference figures.
 * Another goes through the form's normalizations and the library call, adds the residuals to the
 * observations and walks the traverse again to see that it meets the adjusted points. The last
 * checks the bounds for m0 by themselves.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <variant>

#include "files/folder_traverse_reading.hpp"
#include "support/cli_run.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"
#include "traverse/least_squares.hpp"
#include "traverse/m0_test.hpp"
#include "traverse/traverse_walk.hpp"

namespace pelgor {
namespace {

// Each string is also a folder name below tests/data/kinds, so a new entry needs Obcat.txt,
// Thdat.txt and expected.json there.
const char* const Kinds[] = {"oriented-coordinate", "coordinate-oriented", "coordinate-coordinate",
                             "oriented-open"};

// The reference traverses of the other kinds (tests/data/kinds/*), typed
// with irregular blanks and decimal commas, with their rigorous adjustment
// by an independent least-squares package.
class LeastSquaresKinds : public testing::FormFixture {
  protected:
    LeastSquaresKinds() { chooseFolder(); }

    void copy(const std::string& kind) {
        for (const char* file : {"Obcat.txt", "Thdat.txt"}) {
            folder.write(file, testing::readTestData("kinds/" + kind + "/" + file));
        }
    }

    // The traverse as the normalizations leave it, its open end taken.
    Traverse read(const std::string& kind) {
        copy(kind);
        // Both buttons work on the files copied just before, and the traverse is read only after
        // them, once the files have their normal layout.
        EXPECT_EQ(form.click(Control::Button7), CommandResult::Completed);
        EXPECT_EQ(form.click(Control::Button8), CommandResult::Completed);
        auto traverse = readNormalFolderTraverse(folder.path(), true);
        EXPECT_TRUE(std::holds_alternative<Traverse>(traverse));
        // std::get throws if the reading gave something else, so the test ends here although the
        // expectation above is not fatal.
        return std::get<Traverse>(traverse);
    }

    static nlohmann::json reference(const std::string& kind) {
        return nlohmann::json::parse(testing::readTestData("kinds/" + kind + "/expected.json"));
    }
};

TEST_F(LeastSquaresKinds, TheAdjustmentOfEachKindAgreesWithTheReference) {
    for (const std::string kind : Kinds) {
        SCOPED_TRACE(kind);
        copy(kind);
        const auto expected = reference(kind);
        const auto json = (folder / "adjust.json").string();
        // The files go in as typed, without the form's buttons. The sigmas are passed as the
        // reference's own JSON text, so both adjustments use the same weights.
        const auto run =
            testing::runPelgorCli({"adjust", folder.path().string(), "--open", "--sigma-angle",
                                   expected["sigma_angle"].dump(), "--sigma-distance",
                                   expected["sigma_distance"][0].dump(), "--sigma-ppm",
                                   expected["sigma_distance"][1].dump(), "--json", json});
        // This must stop the test: all kinds share one folder, so after a failed run adjust.json
        // could still be that of the kind before.
        ASSERT_EQ(run.status, 0) << run.messages;
        const auto actual = nlohmann::json::parse(folder.read("adjust.json"));
        EXPECT_EQ(actual["dof"], expected["dof"]);
        EXPECT_EQ(actual["m0_test"], expected["m0_test"]);
        if (expected["m0"].is_null()) {
            EXPECT_TRUE(actual["m0"].is_null());
        } else {
            const double m0 = expected["m0"].get<double>();
            EXPECT_NEAR(actual["m0"].get<double>(), m0, 1e-5 * m0);
        }
        const auto& stations = expected["stations"];
        ASSERT_EQ(actual["stations"].size(), stations.size());
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const auto& e = stations[i];
            const auto& a = actual["stations"][i];
            SCOPED_TRACE(e["name"].get<std::string>());
            EXPECT_EQ(a["name"], e["name"]);
            for (const char* key : {"x", "y"}) {
                EXPECT_NEAR(a[key].get<double>(), e[key].get<double>(), 1e-4) << key;
            }
            for (const char* key : {"mx", "my", "a", "b"}) {
                EXPECT_NEAR(a[key].get<double>(), e[key].get<double>(), 0.01 * e[key].get<double>())
                    << key;
            }
            // alpha is the direction of an axis, so 180° more means the same: 179.95° against
            // 0.02° differs by 179.93°, which the remainder turns into −0.07°.
            EXPECT_NEAR(std::remainder(a["alpha"].get<double>() - e["alpha"].get<double>(), 180), 0,
                        0.1);
        }
        if (expected["dof"] == 0) {
            // Nothing checks an open end: no residual, no redundancy, no
            // blunder, the classic coordinates themselves.
            for (const char* list : {"angles", "legs"}) {
                for (const auto& o : actual[list]) {
                    EXPECT_EQ(o["v"], 0);
                    EXPECT_EQ(o["r"], 0);
                    EXPECT_EQ(o["w"], 0);
                }
            }
            for (const auto& s : actual["stations"]) {
                EXPECT_EQ(s["dx"], 0);
                EXPECT_EQ(s["dy"], 0);
            }
            // The listing must say in words that there are no redundant measurements and that
            // blunders are not looked for.
            const std::string listing = folder.read("Pelgor_mnk.txt");
            EXPECT_NE(listing.find("Ход висячий: избыточных измерений нет, ход не контролируется"),
                      std::string::npos);
            EXPECT_NE(listing.find("Грубые ошибки не ищутся: ход не контролируется"),
                      std::string::npos);
        }
    }
}

// The residuals are told in the traverse's own order and sense: walked with
// the adjusted angles and legs the way its kind is walked, the traverse
// passes through the adjusted stations and ends on its end point. For a
// start by coordinates only that is also the check of the adjustment run
// the other way.
TEST_F(LeastSquaresKinds, TheAdjustedObservationsWalkThroughTheAdjustedPoints) {
    for (const std::string kind : Kinds) {
        SCOPED_TRACE(kind);
        Traverse traverse = read(kind);
        const auto outcome = adjustByLeastSquares(traverse, {3, 3, 0});
        ASSERT_TRUE(std::holds_alternative<LeastSquaresAdjustment>(outcome));
        const auto& adjusted = std::get<LeastSquaresAdjustment>(outcome);
        std::size_t sheetAngles = 0;
        // Points run from 0, the start, through the stations to the end point, hence + 2. An end
        // without a measured angle is not counted, and adjusted.angles must leave it out too.
        for (std::size_t p = 0; p < traverse.stations.size() + 2; ++p) {
            sheetAngles += traverse.hasAngleAt(p);
        }
        ASSERT_EQ(adjusted.angles.size(), sheetAngles);
        for (const AdjustedAngle& angle : adjusted.angles) {
            ASSERT_TRUE(traverse.hasAngleAt(angle.point));
            EXPECT_EQ(angle.station, traverse.pointNames()[angle.point]);
            // A reference into traverse: the measured value is compared first and then corrected
            // in place, so that the walk below uses adjusted angles.
            MeasuredAngle& measured = traverse.angleAt(angle.point);
            EXPECT_NEAR(angle.measured, decimalDegrees(measured), 1e-12);
            measured.seconds += angle.v;
        }
        for (std::size_t i = 0; i < adjusted.legs.size(); ++i) {
            EXPECT_EQ(adjusted.legs[i].from, traverse.pointNames()[i]);
            traverse.distanceOf(i) += adjusted.legs[i].v;
        }
        // No corrections are handed over; the residuals already added have to close the traverse
        // alone.
        const Walk walk = walkTraverse(traverse, {});
        for (std::size_t s = 0; s < traverse.stations.size(); ++s) {
            // Leg 0 leaves the start point, so leg s + 1 leaves station s.
            EXPECT_NEAR(walk.legs[s + 1].from.x, adjusted.stations[s].x, 1e-6) << s;
            EXPECT_NEAR(walk.legs[s + 1].from.y, adjusted.stations[s].y, 1e-6) << s;
        }
        if (traverse.kind.endKnown()) {
            EXPECT_NEAR(walk.end.x, traverse.end.x, 1e-6);
            EXPECT_NEAR(walk.end.y, traverse.end.y, 1e-6);
        } else {
            // An open end is itself an adjusted point, expected last in adjusted.stations, after
            // the traverse's own stations.
            EXPECT_NEAR(walk.end.x, adjusted.stations.back().x, 1e-6);
            EXPECT_NEAR(walk.end.y, adjusted.stations.back().y, 1e-6);
        }
    }
}

TEST(M0Bounds, OneQuantileFunctionForAnyDegreesOfFreedom) {
    // The bounds are √(χ²/f) at 2.5 % and 97.5 %: for f = 2, √(0.0506 / 2) = 0.1591 and √(7.378 /
    // 2) = 1.9206.
    const struct {
        int f;
        double lower;
        double upper;
    } cases[] = {{1, 0.0313, 2.2414}, {2, 0.1591, 1.9206}, {3, 0.2682, 1.7653}};
    for (const auto& c : cases) {
        const M0Bounds bounds = m0Bounds(c.f);
        EXPECT_NEAR(bounds.lower, c.lower, 5e-5) << c.f;
        EXPECT_NEAR(bounds.upper, c.upper, 5e-5) << c.f;
    }
    // Without degrees of freedom there is nothing to test, even for an m0 as large as 5.
    EXPECT_EQ(m0Test(5, 0), M0Test::None);
}

}  // namespace
}  // namespace pelgor

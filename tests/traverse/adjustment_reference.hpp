#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "files/point_lookup.hpp"
#include "files/sheet_reading.hpp"
#include "support/test_data.hpp"
#include "traverse/least_squares.hpp"

namespace pelgor::testing {

// Four traverses in the normal layouts with their rigorous adjustment by an
// independent least-squares program (tests/data/adjustment/*/expected.json).
inline const std::vector<std::string>& referenceTraverses() {
    static const std::vector<std::string> names = {"example", "random-1", "random-2", "random-3"};
    return names;
}

inline std::filesystem::path referenceFolder(const std::string& name) {
    return testData("adjustment/" + name);
}

inline nlohmann::json referenceExpectation(const std::string& name) {
    return nlohmann::json::parse(readTestData("adjustment/" + name + "/expected.json"));
}

inline AdjustmentWeights referenceWeights(const nlohmann::json& expected) {
    return {expected["sigma_angle"].get<double>(), expected["sigma_distance"][0].get<double>(),
            expected["sigma_distance"][1].get<double>()};
}

// The traverse of a reference folder with its control points looked up.
inline Traverse readReferenceTraverse(const std::string& name) {
    const auto folder = referenceFolder(name);
    const std::string sheet = readTestData("adjustment/" + name + "/Thdat.txt");
    std::size_t lines = 0;
    for (char c : sheet) {
        lines += c == '\n';
    }
    Traverse traverse = readSheet(folder / "Thdat.txt", static_cast<std::int32_t>((lines - 5) / 2));
    for (ControlPoint* point :
         {&traverse.startOrientation, &traverse.start, &traverse.end, &traverse.endOrientation}) {
        const auto found = lookUpPoint(folder / "Obcat.txt", point->name);
        EXPECT_TRUE(found) << point->name;
        if (found) {
            point->x = found->x;
            point->y = found->y;
        }
    }
    return traverse;
}

// Half a unit of the third significant digit, the precision w is printed to.
inline double thirdDigitHalfUnit(double w) {
    return w == 0 ? 5e-4 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(w))) - 2);
}

// The agreement the reference promises: coordinates within 0.001 mm,
// standard deviations and semi-axes within 0.01 %, the ellipse's direction
// within 0.01° (0.1° for a nearly round one), m0 within 1e-6 relative, v
// within 1e-4″ or 1e-7 m, r within 1e-5 and w to its third digit.
inline void expectAgreement(const nlohmann::json& expected, const nlohmann::json& actual) {
    EXPECT_NEAR(actual["m0"].get<double>(), expected["m0"].get<double>(),
                1e-6 * expected["m0"].get<double>());
    ASSERT_EQ(actual["stations"].size(), expected["stations"].size());
    for (std::size_t i = 0; i < expected["stations"].size(); ++i) {
        const auto& e = expected["stations"][i];
        const auto& a = actual["stations"][i];
        SCOPED_TRACE(e["name"].get<std::string>());
        EXPECT_EQ(a["name"], e["name"]);
        for (const char* key : {"x", "y"}) {
            EXPECT_NEAR(a[key].get<double>(), e[key].get<double>(), 1e-6) << key;
        }
        for (const char* key : {"mx", "my", "a", "b"}) {
            EXPECT_NEAR(a[key].get<double>(), e[key].get<double>(), 1e-4 * e[key].get<double>())
                << key;
        }
        const double roundness = e["b"].get<double>() / e["a"].get<double>();
        const double alphaTolerance = roundness > 0.95 ? 0.1 : 0.01;
        const double alphaDifference =
            std::remainder(a["alpha"].get<double>() - e["alpha"].get<double>(), 180.0);
        EXPECT_NEAR(alphaDifference, 0, alphaTolerance) << "alpha";
    }
    for (const auto& [list, vTolerance] : {std::pair{"angles", 1e-4}, std::pair{"legs", 1e-7}}) {
        ASSERT_EQ(actual[list].size(), expected[list].size()) << list;
        for (std::size_t i = 0; i < expected[list].size(); ++i) {
            const auto& e = expected[list][i];
            const auto& a = actual[list][i];
            SCOPED_TRACE(std::string(list) + " " + std::to_string(i));
            EXPECT_NEAR(a["v"].get<double>(), e["v"].get<double>(), vTolerance);
            EXPECT_NEAR(a["r"].get<double>(), e["r"].get<double>(), 1e-5);
            const double w = e["w"].get<double>();
            EXPECT_NEAR(a["w"].get<double>(), w, thirdDigitHalfUnit(w) + 1e-12);
        }
    }
}

}  // namespace pelgor::testing

/*
 * Adjusts the reference traverses by least squares and compares the outcome with the expected
 * figures, one test per parameter. The weights are taken from the expectation itself, so both
 * sides adjust under the same assumptions. The comparison runs on the parsed JSON output, which
 * puts the JSON writer under test too.
 */
#include <gtest/gtest.h>

#include "formats/adjustment_json.hpp"
#include "traverse/adjustment_reference.hpp"

namespace pelgor {
namespace {

class ReferenceAdjustment : public ::testing::TestWithParam<std::string> {};

TEST_P(ReferenceAdjustment, AgreesWithTheIndependentProgram) {
    const auto expected = testing::referenceExpectation(GetParam());
    const auto outcome = adjustByLeastSquares(testing::readReferenceTraverse(GetParam()),
                                              testing::referenceWeights(expected));
    // The message after << is evaluated on failure alone; on success the variant holds no refusal
    // and std::get would throw.
    ASSERT_TRUE(std::holds_alternative<LeastSquaresAdjustment>(outcome))
        << std::get<AdjustmentRefusal>(outcome).message;
    const auto& adjustment = std::get<LeastSquaresAdjustment>(outcome);
    testing::expectAgreement(expected, nlohmann::json::parse(adjustmentJson(adjustment)));
    // The redundancy numbers share out the three conditions.
    double redundancy = 0;
    for (const auto& angle : adjustment.angles) {
        redundancy += angle.r;
    }
    for (const auto& leg : adjustment.legs) {
        redundancy += leg.r;
    }
    EXPECT_NEAR(redundancy, 3, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Folders, ReferenceAdjustment,
                         ::testing::ValuesIn(testing::referenceTraverses()), [](const auto& info) {
                             std::string name = info.param;
                             // GoogleTest accepts letters, digits and underscores in a parameter's
                             // name, so hyphens must go.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace pelgor

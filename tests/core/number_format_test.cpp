#include "core/number_format.hpp"
#include "core/printed_units.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace pelgor {
namespace {

struct FormatCase {
    const char* name;
    double value;
    int decimals;
    const char* expected;
};

// Each row states why the value is awkward; the expected texts come from the
// 17-digit decimal expansion rounded half away from zero.
constexpr FormatCase Cases[] = {
    {"exact_half_no_decimals", 48.5, 0, "49"},
    {"negative_exact_half", -48.5, 0, "-49"},
    {"half_below_one", 0.5, 0, "1"},
    {"exact_binary_half_at_third", 0.0625, 3, "0.063"},
    {"binary_below_half_stays", 9.9995, 3, "9.999"},  // 9.9994999999999994
    {"carry_through_all_digits", 9.99951, 3, "10.000"},
    {"carry_into_new_digit", 999.9996, 3, "1000.000"},
    {"negative_carry", -0.9996, 3, "-1.000"},
    {"negative_rounding_to_zero_has_no_sign", -0.0004, 3, "0.000"},
    {"negative_zero", -0.0, 3, "0.000"},
    {"zero_no_decimals", 0.0, 0, "0"},
    {"one_decimal_of_seconds", 48.25, 1, "48.3"},
    {"coordinate", 593718.95, 3, "593718.950"},
    {"big_easting", 2325201.12, 3, "2325201.120"},
    {"tiny_value", 1e-20, 3, "0.000"},
    {"tiny_half", 0.0005, 3, "0.001"},
    {"seventeen_digits_rule", 0.1 + 0.2, 16, "0.3000000000000000"},
    {"huge_value", 1e20, 3, "100000000000000000000.000"},
    {"huge_negative", -123456789012345678.0, 1, "-123456789012345680.0"},
    {"more_decimals_than_digits", 1.5, 20, "1.50000000000000000000"},
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatFixed : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFixed, RoundsTheSeventeenDigitExpansionHalfAwayFromZero) {
    const auto& c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.expected);
}

INSTANTIATE_TEST_SUITE_P(AwkwardValues, FormatFixed, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatFixedWidth, RightAlignsAndWidensWhenLonger) {
    EXPECT_EQ(formatFixed(125.122, 3, 27), std::string(20, ' ') + "125.122");
    EXPECT_EQ(formatFixed(56, 0, 4), "  56");
    EXPECT_EQ(formatFixed(1234567.5, 3, 11), "1234567.500");
    EXPECT_EQ(formatFixed(12345678.5, 3, 11), "12345678.500");
}

TEST(FormatFixedWidth, RejectsValuesThatAreNotFinite) {
    EXPECT_THROW(formatFixed(std::numeric_limits<double>::infinity(), 3), std::domain_error);
    EXPECT_THROW(formatFixed(std::nan(""), 3), std::domain_error);
}

// The printed digits as whole units, so that sheets can add what they print.
TEST(PrintedUnits, AreThePrintedDigitsWithoutThePoint) {
    const struct {
        double value;
        int decimals;
        double units;
    } cases[] = {{-0.004, 3, -4},         {0.0125, 3, 13}, {-0.0004, 3, 0}, {9.9995, 3, 9999},
                 {-368.3265, 3, -368327}, {48.5, 0, 49},   {1e20, 3, 1e23}};
    for (const auto& c : cases) {
        EXPECT_EQ(printedUnits(c.value, c.decimals), c.units) << c.value;
    }
}

}  // namespace
}  // namespace pelgor

#include "raw/raw_units.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelgor::raw {
namespace {

struct AngleCase {
    const char* text;
    AngleUnit unit;
    std::optional<double> degrees;
};

TEST(RawUnits, ReadsAnglesInEveryUnit) {
    const AngleCase cases[] = {
        {"180.0037", AngleUnit::Dms, 180 + 37.0 / 3600},
        {"45.3", AngleUnit::Dms, 45.5},  // 45°30′: the digits are padded on the right
        {"-0.3000", AngleUnit::Dms, -0.5},
        {"+90.59599", AngleUnit::Dms, 90 + 59.0 / 60 + 59.9 / 3600},
        {"359.59599999", AngleUnit::Dms, 359 + 59.0 / 60 + 59.9999 / 3600},
        {"12", AngleUnit::Dms, 12.0},
        {"45.6000", AngleUnit::Dms, std::nullopt},  // 60 minutes
        {"45.0060", AngleUnit::Dms, std::nullopt},  // 60 seconds
        {"1e2", AngleUnit::Dms, std::nullopt},
        {"100", AngleUnit::Gons, 90.0},
        {"1600", AngleUnit::Mils, 90.0},
        {"12.5", AngleUnit::Degrees, 12.5},
        {" 12.5 ", AngleUnit::Degrees, 12.5},
        {"NaN", AngleUnit::Degrees, std::nullopt},
        {"1e400", AngleUnit::Gons, std::nullopt},
        {"0x10", AngleUnit::Degrees, std::nullopt},
        {"", AngleUnit::Degrees, std::nullopt},
    };
    for (const AngleCase& angle : cases) {
        SCOPED_TRACE(angle.text);
        const std::optional<double> degrees = parseAngle(angle.text, angle.unit);
        ASSERT_EQ(degrees.has_value(), angle.degrees.has_value());
        if (angle.degrees) {
            EXPECT_NEAR(*degrees, *angle.degrees, 1e-12);
        }
    }
}

TEST(RawUnits, ReadsLengthsInEveryUnit) {
    EXPECT_EQ(parseLength("1.25", LengthUnit::Metres), 1.25);
    EXPECT_NEAR(*parseLength("1", LengthUnit::Feet), 0.3048, 1e-15);
    EXPECT_NEAR(*parseLength("3937", LengthUnit::UsSurveyFeet), 1200.0, 1e-12);
    EXPECT_EQ(parseLength("1,25", LengthUnit::Metres), std::nullopt);
}

TEST(RawUnits, ReducesDirectionsToTheCircle) {
    EXPECT_EQ(onCircle(360.0), 0.0);
    EXPECT_EQ(onCircle(-90.0), 270.0);
    EXPECT_EQ(onCircle(725.0), 5.0);
    EXPECT_EQ(onCircle(-1e-18), 0.0);  // would round up to the full circle
}

}  // namespace
}  // namespace pelgor::raw

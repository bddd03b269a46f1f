#include "traverse_tools/angle_format.hpp"

#include <gtest/gtest.h>

namespace pelgor {
namespace {

// Seconds that round up to 60.0 carry into the minutes only where asked:
// the computation listing keeps its digits, the printed pages carry.
TEST(AngleText, CarriesSixtySecondsOnlyWhenAsked) {
    const struct {
        const char* name;
        double degrees;
        const char* asSplit;
        const char* carried;
    } cases[] = {
        {"seconds_round_up", 306 + 53.0 / 60 + 59.97 / 3600, "306°53'60.0\"", "306°54'00.0\""},
        {"minutes_carry_into_degrees", 12 + 59.0 / 60 + 59.99 / 3600, "12°59'60.0\"",
         "13°00'00.0\""},
        {"negative", -(24.0 / 60 + 59.96 / 3600), "-0°24'60.0\"", "-0°25'00.0\""},
        {"nothing_to_carry", 56 + 25.0 / 60 + 48.1 / 3600, "56°25'48.1\"", "56°25'48.1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(angleText(c.degrees, AngleMarks::Ascii, SecondsCarry::AsSplit), c.asSplit);
        EXPECT_EQ(angleText(c.degrees, AngleMarks::Ascii, SecondsCarry::IntoMinutes), c.carried);
    }
    EXPECT_EQ(angleText(partsOfTenths(-243), AngleMarks::Typographic), "-0°00′24.3″");
}

}  // namespace
}  // namespace pelgor

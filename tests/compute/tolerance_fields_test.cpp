#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "form/entry_number.hpp"

namespace pelgor {
namespace {

TEST(EntryNumber, AcceptsTheRegionalSeparatorAndAPoint) {
    struct Case {
        const char* name;
        const char* text;
        char separator;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"point_under_point_locale", "0.10", '.', 0.10},
        {"comma_under_comma_locale", "0,10", ',', 0.10},
        {"point_under_comma_locale", "0.10", ',', 0.10},
        {"comma_under_point_locale", "0,10", '.', std::nullopt},
        {"integer", "3000", ',', 3000},
        {"blanks_around", " 20 ", ',', 20},
        {"negative", "-1,5", ',', -1.5},
        {"letters", "abc", ',', std::nullopt},
        {"empty", "", '.', std::nullopt},
        {"two_separators", "1,2.3", ',', std::nullopt},
        {"not_finite", "1e999", '.', std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parseEntryNumber(c.text, c.separator), c.expected);
    }
}

}  // namespace
}  // namespace pelgor

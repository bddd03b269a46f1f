#include <gtest/gtest.h>

#include <string>

#include "core/errors.hpp"
#include "files/point_lookup.hpp"

namespace pelgor {
namespace {

// Four records; the third cannot be read.
const std::string Catalogue =
    "     4\r\n"
    "      p1      1.000       2.000    3.000\r\n"
    "      p2      4.000       5.000    6.000\r\n"
    "      p3      x.000       8.000    9.000\r\n"
    "      p4     10.000      11.000   12.000\r\n";

TEST(CatalogueLookups, AnswersEachNameAsItsOwnLookupWould) {
    const CatalogueLookups lookups(Catalogue, "Obcat.txt", {"p2", "p1", "p2", "p4", "p9"});
    ASSERT_TRUE(lookups.find("p1").has_value());
    EXPECT_DOUBLE_EQ(lookups.find("p1")->x, 1.0);
    EXPECT_DOUBLE_EQ(lookups.find("p2")->h, 6.0);
    // p4 and the missing p9 lie beyond the bad record, which their own
    // lookups would have had to read.
    for (const char* name : {"p4", "p9"}) {
        SCOPED_TRACE(name);
        try {
            lookups.find(name);
            FAIL() << "expected an input/output error";
        } catch (const IoError& error) {
            EXPECT_NE(std::string(error.what()).find("\"Obcat.txt\", строка 4"), std::string::npos)
                << error.what();
        }
    }
}

TEST(CatalogueLookups, TheFirstRecordOfANameWinsAndAMissingNameIsNotFound) {
    const CatalogueLookups lookups(
        "     3\r\n      p1 1.000 2.000 3.000\r\n      P1 7.000 8.000 9.000\r\n"
        "      p1 4.000 5.000 6.000\r\n",
        "Obcat.txt", {"p1", "P1", "p2"});
    EXPECT_DOUBLE_EQ(lookups.find("p1")->x, 1.0);
    EXPECT_DOUBLE_EQ(lookups.find("P1")->x, 7.0);
    EXPECT_FALSE(lookups.find("p2").has_value());
}

}  // namespace
}  // namespace pelgor

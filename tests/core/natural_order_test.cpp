#include "core/natural_order.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelgor {
namespace {

TEST(NaturalLess, OrdersNumbersInNamesByTheirValue) {
    std::vector<std::string> names = {"Thdat_100", "Thdat_11", "Thdat_107", "Thdat_10",   "Thdat_9",
                                      "Thdat_010", "ThdatA",   "Thdat_1a2", "Thdat_1a10", "Thdat"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    EXPECT_EQ(names, (std::vector<std::string>{"Thdat", "ThdatA", "Thdat_1a2", "Thdat_1a10",
                                               "Thdat_9", "Thdat_10", "Thdat_010", "Thdat_11",
                                               "Thdat_100", "Thdat_107"}));
    EXPECT_FALSE(naturalLess("T1", "T1"));
    EXPECT_FALSE(naturalLess("T01", "T1"));
}

}  // namespace
}  // namespace pelgor

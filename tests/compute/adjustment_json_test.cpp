#include "formats/adjustment_json.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pelgor {
namespace {

TEST(AdjustmentJson, NamesOfAnyBytesStayValidJsonAndNumbersKeepEveryDigit) {
    LeastSquaresAdjustment adjustment;
    adjustment.m0 = 0.1 + 0.2;  // 0.30000000000000004
    adjustment.verdict = M0Verdict::Above;
    AdjustedStation station;
    station.name = "a\"b\\c\td";
    station.x = 6000123.456789012;
    station.alpha = 1e-5;
    adjustment.stations.push_back(station);
    AdjustedAngle angle;
    angle.station = "пт\xFF";  // a byte that is no UTF-8 character
    angle.w = -3.3;
    adjustment.angles.push_back(angle);
    const auto json = nlohmann::json::parse(adjustmentJson(adjustment));
    EXPECT_EQ(json["m0"].get<double>(), 0.1 + 0.2);
    EXPECT_EQ(json["m0_test"], "above");
    EXPECT_EQ(json["stations"][0]["name"], "a\"b\\c\td");
    EXPECT_EQ(json["stations"][0]["x"].get<double>(), 6000123.456789012);
    EXPECT_EQ(json["stations"][0]["alpha"].get<double>(), 1e-5);
    EXPECT_EQ(json["angles"][0]["station"], "пт\xEF\xBF\xBD");
    EXPECT_EQ(json["angles"][0]["w"].get<double>(), -3.3);
    EXPECT_TRUE(json["legs"].is_array());
    EXPECT_TRUE(json["legs"].empty());
}

}  // namespace
}  // namespace pelgor

#include "raw/m5_reader.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "raw/m5_lines.hpp"
#include "raw/raw_survey_expect.hpp"

namespace pelgor::raw {
namespace {

using testing::dms;
using testing::expectSurvey;
using testing::m5;
using testing::padLeft;
using testing::padRight;
using testing::point;
using testing::RefusalCase;

TEST(M5Reader, ReadsStationsReadingsAndHeightsOfATraverse) {
    const std::string text =
        m5(1, "TI", "START", {{"01", "M3", ""}, {"02", "131500", ""}}) +
        m5(2, "TI", "", {{"20", "1", ""}, {"21", "11", ""}, {"22", "16", ""}}) +
        m5(3, "TI", "INPUT", {{"th", "1.800", "m"}, {"ih", "1.550", "m"}}) +
        m5(4, "PI1", point("S", "B"), {{"Z", "120.500", "m"}}) +
        m5(5, "PI1", point("", "A"),
           {{"SD", "201.456", "m"}, {"Hz", "0.0010", "DMS"}, {"V1", "90.1520", "DMS"}}) +
        m5(6, "PI1", point("", "T1"),
           {{"SD", "150.234", "m"}, {"Hz", "125.3020", "DMS"}, {"V1", "89.5950", "DMS"}}) +
        m5(7, "PI1", point("", "T1"),
           {{"SD", "150.236", "m"}, {"Hz", "305.3026", "DMS"}, {"V1", "270.0012", "DMS"}}) +
        m5(8, "TI", "INPUT", {{"th", "0.000", "m"}}) +
        m5(9, "PI1", point("", "S1"),
           {{"SD", "35.120", "m"}, {"Hz", "47.1530", "DMS"}, {"V1", "91.0000", "DMS"}}) +
        m5(10, "PI1", point("A", "R1"), {{"SD", "5.0", "m"}, {"Hz", "1.0", "DMS"}}) +
        m5(11, "PI1", point("", "T1"),
           {{"Y", "3100.000", "m"}, {"X", "5050.000", "m"}, {"Z", "121.000", "m"}}) +
        m5(12, "TI", "INPUT", {{"th", "1.600", "m"}, {"ih", "1.450", "m"}}) +
        m5(13, "PI1", point("S", "T1"), {}) +
        m5(14, "PI1", point("", "C"),
           {{"HD", "98.765", "m"}, {"Hz", "180.4510", "DMS"}, {"V1", "89.5950", "DMS"}});
    const Survey survey = readM5(text);
    expectSurvey(
        survey,
        {{"B",
          4,
          1.55,
          {{"A", 5, {}, dms(0, 0, 10), dms(90, 15, 20), 201.456, {}, 1.8},
           {"T1", 6, {}, dms(125, 30, 20), dms(89, 59, 50), 150.234, {}, 1.8},
           {"T1", 7, {}, dms(305, 30, 26), dms(270, 0, 12), 150.236, {}, 1.8},
           {"S1", 9, {}, dms(47, 15, 30), 91.0, 35.12, {}, 0.0}}},
         {"T1", 13, 1.45, {{"C", 14, {}, dms(180, 45, 10), dms(89, 59, 50), {}, 98.765, 1.6}}}});
    EXPECT_EQ(survey.setups[0].coordinates.height, 120.5);
}

TEST(M5Reader, TakesEachValuesUnitAndTheHeadersMarking) {
    const std::string text =
        m5(1, "TI", "", {{"20", "17", ""}, {"22", "1", ""}}) +
        m5(2, "PI1", padRight("B", 16) + "S", {{"ih", "5.000", "ft"}}) +
        m5(3, "PI1", "T1",
           {{"SD", "328.084", "ft"}, {"Hz", "100.0000", "gon"}, {"V1", "300.0000", "grd"}}) +
        m5(4, "PI1", "T2", {{"HD", "10", "m"}, {"Hz", "45.5", "DEG"}, {"V1", "1600", "mil"}}) +
        "For M5|Adr 00005|PI1 T3                         |HD 12.5m|Hz 1.0 DEG|\r\n";
    expectSurvey(readM5(text), {{"B",
                                 2,
                                 1.524,
                                 {{"T1", 3, {}, 90.0, 270.0, 100.0000032, {}, {}},
                                  {"T2", 4, {}, 45.5, 90.0, {}, 10.0, {}},
                                  {"T3", 5, {}, 1.0, {}, {}, 12.5, {}}}}});
}

TEST(M5Reader, RefusesWhatItCannotReadNamingTheLine) {
    const std::string station = m5(1, "PI1", point("S", "B"), {});
    const RefusalCase cases[] = {
        {"line_that_is_no_m5_line", station + "Hz 1.0 gon\r\n",
         "Строка 2 файла M5, поле \"Hz 1.0 gon\": строка не похожа на строку M5 (\"For M5|Adr "
         "…\")"},
        {"vertical_angle_from_the_horizon",
         station + m5(2, "PI1", point("", "T1"), {{"Hz", "1.0", "gon"}, {"V2", "1.0", "gon"}}),
         "Строка 2 файла M5, поле \"V2            1.0 gon\": вертикальный угол не зенитный, "
         "программа читает только V1 (переключите прибор на зенитные углы)"},
        {"unknown_angle_unit", station + m5(2, "PI1", point("", "T1"), {{"Hz", "1.0", "rad"}}),
         "Строка 2 файла M5, поле \"Hz            1.0 rad\": единица угла не известна программе "
         "(gon, DEG, DMS, mil)"},
        {"unknown_length_unit", station + m5(2, "PI1", point("", "T1"), {{"SD", "1.0", "yd"}}),
         "Строка 2 файла M5, поле \"SD            1.0 yd\": единица длины не известна "
         "программе (m, ft)"},
        {"marking_outside_the_block", m5(1, "TI", "", {{"22", "20", ""}}),
         "Строка 1 файла M5, поле \"22             20\": положение в блоке точки вне 1–27"},
        {"reading_without_point", station + m5(2, "PI1", point("", ""), {{"Hz", "1.0", "gon"}}),
         "Строка 2 файла M5: измерение без имени точки визирования"},
    };
    testing::expectRefusals(readM5, cases);
}

}  // namespace
}  // namespace pelgor::raw

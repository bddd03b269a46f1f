#include "raw/rw5_reader.hpp"

#include <gtest/gtest.h>

#include "raw/raw_survey_expect.hpp"

namespace pelgor::raw {
namespace {

using testing::dms;
using testing::expectSurvey;
using testing::I;
using testing::II;
using testing::RefusalCase;

// Two sets in both faces at B, a side shot, a traverse shot at T1 whose
// backsight is only named by BK, and B occupied again with a deflection.
const char* const Traverse =
    "JB,NMTRAVERSE,DT12-18-2026,TM09:00:00\r\n"
    "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
    "OC,OPB,N 5000.000,E 3000.000,EL120.500,--start, with a comma\r\n"
    "BK,OPB,BPA,BS315.0000,BC0.0000\r\n"
    "LS,HI1.550,HR1.800\r\n"
    "BD,OPB,FPA,AR0.0010,ZE90.1520,SD201.4560,--set 1\r\n"
    "FD,OPB,FPT1,AR125.3020,ZE89.5950,SD150.2340\r\n"
    "FR,OPB,FPT1,AR305.3026,ZE270.0012,SD150.2360\r\n"
    "BR,OPB,FPA,AR180.0014,ZE269.4442,SD201.4580\r\n"
    "BD,OPB,FPA,AR90.0005,ZE90.1518,SD201.4570,--set 2\r\n"
    "FD,OPB,FPT1,AR215.3015,ZE89.5948,SD150.2350\r\n"
    "FR,OPB,FPT1,AR35.3021,ZE270.0010,SD150.2350\r\n"
    "BR,OPB,FPA,AR270.0009,ZE269.4440,SD201.4570\r\n"
    "LS,HR0.000\r\n"
    "SS,OPB,FPS1,AR47.1530,ZE91.0000,SD35.120,--fence\r\n"
    "OC,OPT1,N 0,E 0,EL0\r\n"
    "BK,OPT1,BPB,BS0.0000,BC0.0000\r\n"
    "LS,HI1.450,HR1.600\r\n"
    "TR,OPT1,FPC,AR180.4510,VA0.0010,HD98.765\r\n"
    "SS,OPT1,FPS2,AL10.0000,ZE90.0000,SD12.000\r\n"
    "\r\n"
    "OC,OPB\r\n"
    "BK,OPB,BPA\r\n"
    "SS,OPB,FPT1,DR10.0000,ZE90,HD150.000\r\n";

TEST(Rw5Reader, ReadsSetsSideShotsAndReoccupationsOfATraverse) {
    const Survey survey = readRw5(Traverse);
    expectSurvey(
        survey,
        {{"B",
          3,
          1.55,
          {{"A", 6, I, dms(0, 0, 10), dms(90, 15, 20), 201.456, {}, 1.8},
           {"T1", 7, I, dms(125, 30, 20), dms(89, 59, 50), 150.234, {}, 1.8},
           {"T1", 8, II, dms(305, 30, 26), dms(270, 0, 12), 150.236, {}, 1.8},
           {"A", 9, II, dms(180, 0, 14), dms(269, 44, 42), 201.458, {}, 1.8},
           {"A", 10, I, dms(90, 0, 5), dms(90, 15, 18), 201.457, {}, 1.8},
           {"T1", 11, I, dms(215, 30, 15), dms(89, 59, 48), 150.235, {}, 1.8},
           {"T1", 12, II, dms(35, 30, 21), dms(270, 0, 10), 150.235, {}, 1.8},
           {"A", 13, II, dms(270, 0, 9), dms(269, 44, 40), 201.457, {}, 1.8},
           {"S1", 15, {}, dms(47, 15, 30), 91.0, 35.12, {}, 0.0}}},
         {"T1",
          16,
          1.45,
          {{"B", 17, {}, 0.0, {}, {}, {}, {}},
           {"C", 19, {}, dms(180, 45, 10), dms(89, 59, 50), {}, 98.765, 1.6},
           {"S2", 20, {}, 350.0, 90.0, 12.0, {}, 1.6}}},
         {"B",
          22,
          {},
          {{"A", 23, {}, 0.0, {}, {}, {}, {}}, {"T1", 24, {}, 190.0, 90.0, {}, 150.0, 1.6}}}});
    const StationCoordinates& start = survey.setups[0].coordinates;
    EXPECT_EQ(start.northing, 5000.0);
    EXPECT_EQ(start.easting, 3000.0);
    EXPECT_EQ(start.height, 120.5);
}

TEST(Rw5Reader, TakesFeetUsFeetAndGonsAsTheModeRecordDeclaresThem) {
    const Survey feet = readRw5(
        "MO,AD0,UN0,SF1.0,EC0,EO0.0,AU1\n"
        "OC,OPB\n"
        "LS,HI5.000,HR6.000\n"
        "SS,OPB,FPT1,AR100.0000,ZE300.0000,SD328.084\n"
        "MO,UN2\n"
        "SS,OPB,FPT2,AZ50.0000,ZE100,HD3937\n");
    expectSurvey(feet, {{"B",
                         2,
                         1.524,
                         {{"T1", 4, {}, 90.0, 270.0, 100.0000032, {}, 1.8288},
                          {"T2", 6, {}, 45.0, 90.0, {}, 1200.0, 1.8288}}}});
}

TEST(Rw5Reader, TurnsAzimuthsAndBearingsIntoAnglesFromTheBacksight) {
    const Survey survey = readRw5(
        "MO,UN1,AU0\n"
        "OC,OPB\n"
        "BK,OPB,BPA,BS300.0000\n"
        "SS,OPB,FPT1,AZ30.0000,ZE90\n"
        "SS,OPB,FPT2,BRS10.3000E,ZE90\n"
        "SS,OPB,FPT3,BRN10.0000W,ZE90\n");
    expectSurvey(survey, {{"B",
                           2,
                           {},
                           {{"A", 3, {}, 0.0, {}, {}, {}, {}},
                            {"T1", 4, {}, 90.0, 90.0, {}, {}, {}},
                            {"T2", 5, {}, dms(229, 30, 0), 90.0, {}, {}, {}},
                            {"T3", 6, {}, 50.0, 90.0, {}, {}, {}}}}});
}

TEST(Rw5Reader, RefusesWhatItCannotReadNamingTheLine) {
    const RefusalCase cases[] = {
        {"reading_before_the_units", "OC,OPB\nSS,OPB,FPT1,AR1.0000,ZE90",
         "Строка 2 файла RW5: единицы углов и расстояний не объявлены: нет записи MO до этой "
         "строки"},
        {"unknown_distance_unit", "MO,AD0,UN7",
         "Строка 1 файла RW5, поле \"UN7\": единицы расстояний не известны программе (0 футы, "
         "1 метры, 2 футы США)"},
        {"unknown_angle_unit", "MO,UN1,AU4",
         "Строка 1 файла RW5, поле \"AU4\": единицы углов не известны программе (0 градусы "
         "ГГГ.ММСС, 1 гоны)"},
        {"sixty_minutes", "MO,UN1\nOC,OPB\nSS,OPB,FPT1,AR10.6000,ZE90",
         "Строка 3 файла RW5, поле \"AR10.6000\": не удалось прочитать угол (ГГГ.ММСС, минуты и "
         "секунды до 59)"},
        {"no_number", "MO,UN1\nOC,OPB,N 1e400",
         "Строка 2 файла RW5, поле \"N 1e400\": не удалось "
         "прочитать число"},
        {"bearing_without_quadrant", "MO,UN1\nOC,OPB\nSS,OPB,FPT1,BR10.0000,ZE90",
         "Строка 3 файла RW5, поле \"BR10.0000\": румб не в виде N45.3000E"},
        {"zero_distance", "MO,UN1\nOC,OPB\nSS,OPB,FPT1,AR1,ZE90,SD0",
         "Строка 3 файла RW5, поле \"SD0\": расстояние 0.000 м не больше нуля, такого измерения "
         "нет"},
        {"slope_without_zenith", "MO,UN1\nOC,OPB\nSS,OPB,FPT1,AR1,SD10",
         "Строка 3 файла RW5: наклонное расстояние без зенитного угла нельзя привести к "
         "горизонту"},
        {"reading_from_another_station", "MO,UN1\nOC,OPB\nSS,OPC,FPT1,AR1",
         "Строка 3 файла RW5: запись со станции C, а прибор стоит на станции B"},
        {"reading_without_target", "MO,UN1\nOC,OPB\nSS,OPB,AR1",
         "Строка 3 файла RW5: измерение без имени точки визирования"},
        {"backsight_before_occupy", "MO,UN1\nBK,OPB,BPA",
         "Строка 2 файла RW5: запись BK до первой постановки прибора (OC)"},
        {"occupy_without_name", "MO,UN1\nOC,N 1",
         "Строка 2 файла RW5: постановка прибора без имени станции"},
        {"no_setup_at_all", "MO,UN1\nSS,FPT1,AR1\nSS,FPT2,AR2",
         "съемка без постановок прибора: 2 измерений, ход из файла не составить"},
    };
    testing::expectRefusals(readRw5, cases);
}

TEST(Rw5Reader, ReadingsBeforeTheFirstSetupAreCountedNotTaken) {
    const Survey survey = readRw5("MO,UN1\nSS,FPT1,AR1\nSS,FPT2,AR2\nOC,OPB\nSS,OPB,FPT3,AR3");
    EXPECT_EQ(survey.readingsBeforeFirstSetup, 2u);
    EXPECT_EQ(survey.firstLineBeforeSetup, 2u);
    ASSERT_EQ(survey.setups.size(), 1u);
    ASSERT_EQ(survey.setups[0].readings.size(), 1u);
    EXPECT_EQ(survey.setups[0].readings[0].target, "T3");
}

}  // namespace
}  // namespace pelgor::raw

#include "raw/nikon_raw_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "raw/raw_survey_expect.hpp"

namespace pelgor::raw {
namespace {

using testing::dms;
using testing::expectSurvey;
using testing::I;
using testing::II;
using testing::RefusalCase;

std::string headerIn(const std::string& distances, const std::string& angles,
                     const std::string& verticalZero) {
    return "CO,Nikon RAW data format V2.00\r\n"
           "CO,Dist Units: " +
           distances + "\r\nCO,Angle Units: " + angles + "\r\nCO,Zero VA: " + verticalZero + "\r\n";
}

TEST(NikonRawReader, ReadsStationsFacesSideShotsAndControlPoints) {
    const std::string text = headerIn("Metres", "DDDMMSS", "Zenith") +
                             "MP,B,,5000.000,3000.000,120.500,ST\r\n"
                             "ST,B,,A,,1.550,315.0000,0.0000\r\n"
                             "F1,,1.800,201.456,0.0010,90.1520,09:00:01\r\n"
                             "F1,T1,1.800,150.234,125.3020,89.5950,09:00:30\r\n"
                             "F2,T1,1.800,150.236,305.3026,270.0012,09:01:00\r\n"
                             "F2,,1.800,201.458,180.0014,269.4442,09:01:30\r\n"
                             "SS,S1,0.000,35.120,47.1530,91.0000,09:02:00,FENCE\r\n"
                             "SO,9,,1.0,10.0,1.0,90.0,09:03:00,\r\n"
                             "ST,T1,,,,1.450,0.0000,0.0000\r\n"
                             "F1,,1.600,,0.0000,90.0000,09:10:00\r\n"
                             "CP,,C,1.600,98.765,180.4510,89.5950,09:11:00,\r\n";
    expectSurvey(
        readNikonRaw(text),
        {{"B",
          6,
          1.55,
          {{"A", 7, I, dms(0, 0, 10), dms(90, 15, 20), 201.456, {}, 1.8},
           {"T1", 8, I, dms(125, 30, 20), dms(89, 59, 50), 150.234, {}, 1.8},
           {"T1", 9, II, dms(305, 30, 26), dms(270, 0, 12), 150.236, {}, 1.8},
           {"A", 10, II, dms(180, 0, 14), dms(269, 44, 42), 201.458, {}, 1.8},
           {"S1", 11, {}, dms(47, 15, 30), 91.0, 35.12, {}, 0.0}}},
         {"T1", 13, 1.45, {{"C", 15, {}, dms(180, 45, 10), dms(89, 59, 50), 98.765, {}, 1.6}}}});
}

TEST(NikonRawReader, TakesTheDeclaredUnitsAndVerticalZero) {
    const std::string text =
        headerIn("Feet", "Gons", "Horizon") +
        "ST,B,,,,5.000,0,0\r\n"
        "SS,T1,6.000,328.084,100.0000,-1.0000,09:00:00\r\n" +
        headerIn("US Feet", "Degrees", "Zenith") + "SS,T2,0,3937,45.5,90.25,09:01:00\r\n" +
        headerIn("Metres", "Mils", "Zenith") + "SS,T3,0,1,1600,3200,09:02:00\r\n";
    expectSurvey(readNikonRaw(text), {{"B",
                                       5,
                                       1.524,
                                       {{"T1", 6, {}, 90.0, 90.9, 100.0000032, {}, 1.8288},
                                        {"T2", 11, {}, 45.5, 90.25, 1200.0, {}, 0.0},
                                        {"T3", 16, {}, 90.0, 180.0, 1.0, {}, 0.0}}}});
}

TEST(NikonRawReader, RefusesWhatItCannotReadNamingTheLine) {
    const std::string metres = headerIn("Metres", "DDDMMSS", "Zenith");
    const RefusalCase cases[] = {
        {"station_before_the_units", "CO,Nikon RAW data format V2.00\nST,B,,,,1.5,0,0",
         "Строка 2 файла Nikon RAW: единицы углов и расстояний не объявлены: нет строк CO,Angle "
         "Units и CO,Dist Units до этой строки"},
        {"unknown_angle_unit", "CO,Angle Units: Quadrants",
         "Строка 1 файла Nikon RAW, поле \"Quadrants\": единицы углов не известны программе"},
        {"unknown_distance_unit", "CO,Dist Units: Chains",
         "Строка 1 файла Nikon RAW, поле \"Chains\": единицы расстояний не известны программе"},
        {"unknown_vertical_zero", "CO,Zero VA: Nadir",
         "Строка 1 файла Nikon RAW, поле \"Nadir\": начало отсчета вертикальных углов не "
         "известно программе (Zenith или Horizon)"},
        {"unreadable_height", metres + "ST,B,,,,1.5x,0,0",
         "Строка 5 файла Nikon RAW, поле \"1.5x\": не удалось прочитать число"},
        {"sixty_seconds", metres + "ST,B,,,,1.5,0,0\nSS,T1,1.5,10.0,10.0060,90.0000",
         "Строка 6 файла Nikon RAW, поле \"10.0060\": не удалось прочитать угол (ГГГ.ММСС, "
         "минуты и секунды до 59)"},
        {"reading_before_the_first_station", metres + "SS,T1,1.5,10.0,10.0000,90.0000",
         "съемка без постановок прибора: 1 измерений, ход из файла не составить"},
    };
    testing::expectRefusals(readNikonRaw, cases);
}

}  // namespace
}  // namespace pelgor::raw

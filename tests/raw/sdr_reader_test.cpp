#include "raw/sdr_reader.hpp"

#include <gtest/gtest.h>

#include <string>

#include "raw/raw_survey_expect.hpp"

namespace pelgor::raw {
namespace {

using testing::expectSurvey;
using testing::I;
using testing::II;
using testing::padLeft;
using testing::padRight;
using testing::RefusalCase;

// A header declaring the version and, from column 41, the angle, distance,
// pressure, temperature and coordinate-order codes.
std::string header(const std::string& version, const std::string& units) {
    return "00NM" + padRight(version, 16) + "    " + padRight("18-DEC-26 09:00", 16) + units +
           "\r\n";
}

// An instrument record whose column 51 gives the zero of vertical angles.
std::string instrument(char verticalZero) {
    return "01KI1" + padRight("SET5F", 16) + "123456" + std::string(22, ' ') + "1" + verticalZero +
           "\r\n";
}

// SDR33 fields: names right-aligned in 16, numbers left-aligned in 16.
std::string n33(const std::string& name) {
    return padLeft(name, 16);
}
std::string v33(const std::string& value) {
    return padRight(value, 16);
}
// SDR2x fields: names in 4, numbers in 10.
std::string n2x(const std::string& name) {
    return padLeft(name, 4);
}
std::string v2x(const std::string& value) {
    return padRight(value, 10);
}

TEST(SdrReader, ReadsTheSdr33LayoutWithFacesTargetHeightsAndSetupsByObservation) {
    const std::string text =
        header("SDR33 V04-04.02", "111111") + instrument('1') +
        "10NMJOB3            121111\r\n"
        "02TP" +
        n33("B") + v33("5000.000") + v33("3000.000") + v33("120.500") + v33("1.550") +
        "\r\n"
        "03NM" +
        v33("1.800") +
        "\r\n"
        "09F1" +
        n33("B") + n33("A") + v33("201.456") + v33("90.2555556") + v33("0.0027778") +
        "\r\n"
        "09F1" +
        n33("B") + n33("T1") + v33("150.234") + v33("89.9972222") + v33("125.5055556") +
        "\r\n"
        "09F2" +
        n33("B") + n33("T1") + v33("150.236") + v33("270.0033333") + v33("305.5072222") +
        "\r\n"
        "13NMa note\r\n"
        "09MC" +
        n33("B") + n33("S1") + v33("35.120") + v33("91") + v33("47.2583333") +
        "\r\n"
        "08TP" +
        n33("S1") + v33("1.0") + v33("2.0") + v33("3.0") +
        "\r\n"
        "09F1" +
        n33("T1") + n33("C") + v33("") + v33("89.5") + v33("180.75") + "\r\n";
    const Survey survey = readSdr(text);
    expectSurvey(survey, {{"B",
                           4,
                           1.55,
                           {{"A", 6, I, 0.0027778, 90.2555556, 201.456, {}, 1.8},
                            {"T1", 7, I, 125.5055556, 89.9972222, 150.234, {}, 1.8},
                            {"T1", 8, II, 305.5072222, 270.0033333, 150.236, {}, 1.8},
                            {"S1", 10, {}, 47.2583333, 91.0, 35.12, {}, 1.8}}},
                          {"T1", 12, {}, {{"C", 12, I, 180.75, 89.5, {}, {}, 1.8}}}});
    EXPECT_EQ(survey.setups[0].coordinates.northing, 5000.0);
    EXPECT_EQ(survey.setups[0].coordinates.easting, 3000.0);
}

TEST(SdrReader, ReadsTheSdr2xLayoutInGonsFeetFromTheHorizonAndEastingFirst) {
    const std::string text = header("SDR20V03-05", "221121") + instrument('2') + "02KI" + n2x("B") +
                             v2x("3000.000") + v2x("5000.000") + v2x("100.0") + v2x("5.0") +
                             "\r\n"
                             "03NM" +
                             v2x("6.0") +
                             "\r\n"
                             "09F1" +
                             n2x("B") + n2x("T1") + v2x("328.084") + v2x("-1.0000") +
                             v2x("100.0000") + "\r\n";
    const Survey survey = readSdr(text);
    expectSurvey(survey, {{"B", 3, 1.524, {{"T1", 5, I, 90.0, 90.9, 100.0000032, {}, 1.8288}}}});
    EXPECT_NEAR(*survey.setups[0].coordinates.northing, 1524.0, 1e-9);
    EXPECT_NEAR(*survey.setups[0].coordinates.easting, 914.4, 1e-9);
}

TEST(SdrReader, RefusesWhatItCannotReadNamingTheLine) {
    const std::string sdr33 = header("SDR33 V04-04.02", "111111");
    const RefusalCase cases[] = {
        {"record_before_the_header", "02TP" + n33("B"),
         "Строка 1 файла SDR: запись до заголовка 00NM, объявляющего версию и единицы"},
        {"unknown_version", header("SDR99", "111111"),
         "Строка 1 файла SDR, поле \"SDR99\": версия SDR не известна программе (SDR33 или SDR2x)"},
        {"unknown_angle_unit", header("SDR33 V04-04.02", "311111"),
         "Строка 1 файла SDR: единицы углов в колонке 41 заголовка не известны программе (1 "
         "градусы, 2 гоны, 4 тысячные)"},
        {"unknown_distance_unit", header("SDR33 V04-04.02", "131111"),
         "Строка 1 файла SDR: единицы расстояний в колонке 42 заголовка не известны программе "
         "(1 метры, 2 футы)"},
        {"unknown_vertical_zero", sdr33 + instrument('7'),
         "Строка 2 файла SDR: начало отсчета вертикальных углов в колонке 51 не известно "
         "программе (1 зенит, 2 горизонт)"},
        {"line_that_is_no_record", sdr33 + "hello\r\n",
         "Строка 2 файла SDR, поле \"hello\": строка не похожа на запись SDR (две цифры типа "
         "записи)"},
        {"unreadable_angle",
         sdr33 + "09F1" + n33("B") + n33("A") + v33("10.0") + v33("9O.0") + v33("1.0"),
         "Строка 2 файла SDR, поле \"9O.0\": не удалось прочитать угол"},
        {"negative_distance",
         sdr33 + "09F1" + n33("B") + n33("A") + v33("-10.0") + v33("90.0") + v33("1.0"),
         "Строка 2 файла SDR, поле \"-10.0\": расстояние -10.000 м не больше нуля, такого "
         "измерения нет"},
        {"observation_without_station",
         sdr33 + "09F1" + n33("") + n33("A") + v33("10.0") + v33("90.0") + v33("1.0"),
         "съемка без постановок прибора: 1 измерений, ход из файла не составить"},
    };
    testing::expectRefusals(readSdr, cases);
}

}  // namespace
}  // namespace pelgor::raw

#include "raw/raw_format_detection.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pelgor::raw {
namespace {

struct DetectionCase {
    const char* name;
    std::string text;
    std::optional<RawFormat> format;
    std::string firstLine;
};

TEST(RawFormatDetection, TellsEachFormatAndNoneByTheFirstLine) {
    const DetectionCase cases[] = {
        {"gsi8_measurement", "110001+0000000A 21.324+09000000 \r\n", RawFormat::Gsi,
         "110001+0000000A 21.324+09000000"},
        {"gsi16_code_block_after_a_byte_order_mark_and_blank_lines",
         "\xEF\xBB\xBF\r\n  \r\n*410001+000000000000000B 42....+000000000000000B\r\n",
         RawFormat::Gsi, "*410001+000000000000000B 42....+000000000000000B"},
        {"gsi8_station_block", "84..10+00001000 88..10+00001550\r\n", RawFormat::Gsi,
         "84..10+00001000 88..10+00001550"},
        {"rw5_job", "JB,NMTRAVERSE,DT12-18-2026\n", RawFormat::Rw5, "JB,NMTRAVERSE,DT12-18-2026"},
        {"rw5_note", "--SurvCE Version 5\n", RawFormat::Rw5, "--SurvCE Version 5"},
        {"rw5_side_shot", "SS,OP1,FP2,AR0.0044", RawFormat::Rw5, "SS,OP1,FP2,AR0.0044"},
        {"sdr33_header", "00NMSDR33 V04-04.02     00-000-00 00:00 211111\r\n", RawFormat::Sdr,
         "00NMSDR33 V04-04.02     00-000-00 00:00 211111"},
        {"nikon_comment", "CO,Nikon RAW data format V2.00\r\n", RawFormat::NikonRaw,
         "CO,Nikon RAW data format V2.00"},
        {"nikon_side_shot", "SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P", RawFormat::NikonRaw,
         "SS,2,1.500,8.986,107.9916,102.3376,14:00:04,P"},
        {"nikon_face_reading", "F1,,1.500,,0.0000,110.5344,13:47:08", RawFormat::NikonRaw,
         "F1,,1.500,,0.0000,110.5344,13:47:08"},
        {"m5_line", "For M5|Adr 00001|TI  START", RawFormat::M5, "For M5|Adr 00001|TI  START"},
        {"catalogue", "    3\r\n  Rp1  6100000.000  8500000.000  100.000\r\n", std::nullopt, "3"},
        {"unknown_record_type", "XX,1,2,3", std::nullopt, "XX,1,2,3"},
        {"long_first_line_is_cut",
         "Это не файл прибора, а письмо заказчику с просьбой прислать измерения\n", std::nullopt,
         "Это не файл прибора, а письмо зак"},
        {"empty_file", "\r\n \r\n", std::nullopt, ""},
    };
    for (const DetectionCase& detectionCase : cases) {
        SCOPED_TRACE(detectionCase.name);
        const Detection detection = detectFormat(detectionCase.text);
        EXPECT_EQ(detection.format, detectionCase.format);
        EXPECT_EQ(detection.firstLine, detectionCase.firstLine);
    }
}

TEST(RawFormatDetection, NamesEachFormatForTheUser) {
    EXPECT_EQ(formatName(RawFormat::Gsi), "Leica GSI");
    EXPECT_EQ(formatName(RawFormat::Rw5), "Carlson/SurvCE RW5");
    EXPECT_EQ(formatName(RawFormat::Sdr), "Sokkia SDR33");
    EXPECT_EQ(formatName(RawFormat::NikonRaw), "Nikon RAW");
    EXPECT_EQ(formatName(RawFormat::M5), "Trimble M5");
}

}  // namespace
}  // namespace pelgor::raw

// The same traverse written by each make imports to the same sheet: the
// format is told by the content and named in the protocol.
#include <gtest/gtest.h>

#include <string>

#include "core/text.hpp"
#include "gsi/gsi_import.hpp"
#include "gsi/protocol.hpp"
#include "raw/m5_lines.hpp"
#include "raw/raw_refusal.hpp"
#include "raw/raw_survey_expect.hpp"

namespace pelgor::gsi {
namespace {

using raw::testing::padLeft;
using raw::testing::padRight;

// B – T1 – C oriented on A and D: angles 100°10′20″, 200°30′40″ and 150°,
// legs 150.234 and 98.765 m, each measured from both ends.
const std::string Rw5 =
    "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
    "OC,OPB\r\n"
    "BK,OPB,BPA,BS0.0000,BC0.0000\r\n"
    "LS,HI1.550,HR1.800\r\n"
    "BD,OPB,FPA,AR0.0000,ZE90.0000,SD201.4560\r\n"
    "FD,OPB,FPT1,AR100.1020,ZE90.0000,SD150.2340\r\n"
    "OC,OPT1\r\n"
    "BK,OPT1,BPB,BS0.0000,BC0.0000\r\n"
    "BD,OPT1,FPB,AR0.0000,ZE90.0000,SD150.2340\r\n"
    "FD,OPT1,FPC,AR200.3040,ZE90.0000,SD98.7650\r\n"
    "OC,OPC\r\n"
    "BK,OPC,BPT1,BS0.0000,BC0.0000\r\n"
    "BD,OPC,FPT1,AR0.0000,ZE90.0000,SD98.7650\r\n"
    "FD,OPC,FPD,AR150.0000,ZE90.0000,SD120.0000\r\n";

const std::string NikonRaw =
    "CO,Nikon RAW data format V2.00\r\n"
    "CO,Dist Units: Metres\r\n"
    "CO,Angle Units: DDDMMSS\r\n"
    "CO,Zero VA: Zenith\r\n"
    "ST,B,,A,,1.550,0.0000,0.0000\r\n"
    "F1,A,1.800,201.456,0.0000,90.0000,09:00:01\r\n"
    "F1,T1,1.800,150.234,100.1020,90.0000,09:00:30\r\n"
    "ST,T1,,B,,1.550,0.0000,0.0000\r\n"
    "F1,B,1.800,150.234,0.0000,90.0000,09:10:00\r\n"
    "F1,C,1.800,98.765,200.3040,90.0000,09:10:30\r\n"
    "ST,C,,T1,,1.550,0.0000,0.0000\r\n"
    "F1,T1,1.800,98.765,0.0000,90.0000,09:20:00\r\n"
    "F1,D,1.800,120.000,150.0000,90.0000,09:20:30\r\n";

// SDR33 in decimal degrees and metres: a station record, then observations
// (station, target, slope distance, zenith angle, horizontal circle).
std::string sdr33() {
    const auto station = [](const std::string& name) {
        return "02TP" + padLeft(name, 16) + padRight("0", 16) + padRight("0", 16) +
               padRight("0", 16) + padRight("1.550", 16) + "\r\n";
    };
    const auto reading = [](const std::string& from, const std::string& to,
                            const std::string& distance, const std::string& horizontal) {
        return "09F1" + padLeft(from, 16) + padLeft(to, 16) + padRight(distance, 16) +
               padRight("90", 16) + padRight(horizontal, 16) + "\r\n";
    };
    return "00NM" + padRight("SDR33 V04-04.02", 16) + "    " + padRight("18-DEC-26 09:00", 16) +
           "111111\r\n" + station("B") + reading("B", "A", "201.456", "0") +
           reading("B", "T1", "150.234", "100.1722222222") + station("T1") +
           reading("T1", "B", "150.234", "0") + reading("T1", "C", "98.765", "200.5111111111") +
           station("C") + reading("C", "T1", "98.765", "0") + reading("C", "D", "120.000", "150");
}

// Trimble M5 in DDD.MMSS and metres: a station line, then its readings
// (slope distance, horizontal circle, zenith angle).
std::string m5() {
    using raw::testing::m5;
    using raw::testing::point;
    int address = 0;
    const auto station = [&](const std::string& name) {
        std::string lines =
            m5(++address, "TI", "INPUT", {{"th", "1.800", "m"}, {"ih", "1.550", "m"}});
        return lines + m5(++address, "PI1", point("S", name), {});
    };
    const auto reading = [&](const std::string& to, const std::string& distance,
                             const std::string& horizontal) {
        return m5(++address, "PI1", point("", to),
                  {{"SD", distance, "m"}, {"Hz", horizontal, "DMS"}, {"V1", "90.0000", "DMS"}});
    };
    // One line after another: the addresses count up in the file's order.
    std::string text = station("B");
    text += reading("A", "201.456", "0.0000");
    text += reading("T1", "150.234", "100.1020");
    text += station("T1");
    text += reading("B", "150.234", "0.0000");
    text += reading("C", "98.765", "200.3040");
    text += station("C");
    text += reading("T1", "98.765", "0.0000");
    return text + reading("D", "120.000", "150.0000");
}

const std::string Sheet =
    "       A\r\n"
    "       B 100 10 20.0\r\n"
    "                    150.234\r\n"
    "      T1 200 30 40.0\r\n"
    "                     98.765\r\n"
    "       C  150  0  0.0\r\n"
    "       D\r\n";

TEST(RawImport, EachMakeGivesTheSameSheetAndNamesItsFormat) {
    struct Case {
        std::string text;
        RawFormat format;
        std::string firstLine;
    };
    const Case cases[] = {
        {Rw5, RawFormat::Rw5, "(формат Carlson/SurvCE RW5)"},
        {NikonRaw, RawFormat::NikonRaw, "(формат Nikon RAW)"},
        {sdr33(), RawFormat::Sdr, "(формат Sokkia SDR33)"},
        {m5(), RawFormat::M5, "(формат Trimble M5)"},
    };
    const std::string expected = importRaw(Rw5, {}, {}).sheet;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.firstLine);
        const RawImport imported = importRaw(row.text, {}, {});
        EXPECT_EQ(imported.format, row.format);
        EXPECT_EQ(imported.sheet, expected);
        const std::string protocol = protocolText({"ХОД", formatName(imported.format)},
                                                  imported.traverse, {}, imported.excesses);
        EXPECT_EQ(splitLines(protocol).front(),
                  "Протокол импорта измерений из файла ХОД " + row.firstLine);
        EXPECT_EQ(splitLines(protocol)[2], "Ход: B – T1 – C");
    }
    EXPECT_EQ(expected, Sheet);
}

TEST(RawImport, AFileOfNoKnownFormatIsRefusedQuotingItsFirstLine) {
    try {
        importRaw("\r\nИзмерения 12 мая\r\nT1 100 10 20\r\n", {}, {});
        FAIL() << "imported";
    } catch (const raw::RawRefusal& refusal) {
        EXPECT_EQ(std::string(refusal.what()),
                  "формат файла не распознан, его первая строка — \"Измерения 12 мая\"; "
                  "программа читает форматы Leica GSI, Carlson/SurvCE RW5, Sokkia SDR33, Nikon "
                  "RAW, Trimble M5");
    }
    EXPECT_THROW(importRaw(" \r\n", {}, {}), raw::RawRefusal);
}

}  // namespace
}  // namespace pelgor::gsi

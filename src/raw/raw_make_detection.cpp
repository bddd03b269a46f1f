#include "raw/raw_make_detection.hpp"

#include <algorithm>
#include <span>

#include "core/text.hpp"
#include "raw/raw_format.hpp"
#include "raw/raw_lines.hpp"

namespace pelgor::raw {

namespace {

// Enough of a line to recognise it in a message.
constexpr std::size_t ShownLineBytes = 60;

bool isCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// Record types only one of the two comma-separated makes writes; a side
// shot (SS) both do.
constexpr std::string_view Rw5Records[] = {"JB", "MO", "OC", "BK", "LS",  "SP", "TR",
                                           "BD", "BR", "FD", "FR", "GPS", "GS", "OF"};
constexpr std::string_view NikonRecords[] = {"CO", "ST", "UP", "MP", "CC", "RE",
                                             "CP", "F1", "F2", "SO", "MC"};

bool isOneOf(std::string_view type, std::span<const std::string_view> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// RW5 fields carry a header of capitals before their value ("OP1",
// "FP12"); Nikon RAW fields are bare values ("12", "1.500").
bool secondFieldHasHeader(std::string_view fields) {
    const std::string_view field = trimmed(fields.substr(0, fields.find(',')));
    return field.size() > 1 && isCapital(field[0]) && isCapital(field[1]);
}

std::optional<RawMake> makeOf(std::string_view line) {
    if (rawFormatOf(line, "") == RawFormat::Gsi) {
        return RawMake::Gsi;
    }
    if (line.starts_with("00NM")) {
        return RawMake::Sdr;
    }
    if (line.starts_with("For M5")) {
        return RawMake::M5;
    }
    if (line.starts_with("--")) {
        return RawMake::Rw5;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view type = line.substr(0, comma);
    if (isOneOf(type, Rw5Records)) {
        return RawMake::Rw5;
    }
    if (isOneOf(type, NikonRecords)) {
        return RawMake::NikonRaw;
    }
    if (type == "SS") {
        return secondFieldHasHeader(line.substr(comma + 1)) ? RawMake::Rw5 : RawMake::NikonRaw;
    }
    return std::nullopt;
}

}  // namespace

std::string_view makeName(RawMake make) {
    switch (make) {
        case RawMake::Gsi:
            return "Leica GSI";
        case RawMake::Rw5:
            return "Carlson/SurvCE RW5";
        case RawMake::Sdr:
            return "Sokkia SDR33";
        case RawMake::NikonRaw:
            return "Nikon RAW";
        case RawMake::M5:
            return "Trimble M5";
    }
    return "";
}

Detection detectMake(std::string_view text) {
    Detection detection;
    bool seen = false;
    forEachRecordLine(text, [&](std::string_view line, std::size_t) {
        if (seen) {
            return;
        }
        seen = true;
        line = trimmed(line);
        detection.make = makeOf(line);
        detection.firstLine = std::string(cutToBytes(line, ShownLineBytes));
    });
    return detection;
}

}  // namespace pelgor::raw

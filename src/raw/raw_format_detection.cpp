#include "raw/raw_format_detection.hpp"

#include <algorithm>
#include <span>

#include "core/text.hpp"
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A GSI word: the index (two digits), four information characters (digits
// or dots), the sign and data. A file may open with any block, a station's
// coordinates (84…) as well as a point (11…) or a code block (41…).
bool startsWithGsiWord(std::string_view line) {
    if (line.starts_with('*')) {
        line.remove_prefix(1);
    }
    constexpr std::size_t SignAt = 6;
    if (line.size() <= SignAt + 1 || !isDigit(line[0]) || !isDigit(line[1]) ||
        (line[SignAt] != '+' && line[SignAt] != '-')) {
        return false;
    }
    return std::all_of(line.begin() + 2, line.begin() + SignAt,
                       [](char c) { return isDigit(c) || c == '.'; });
}

std::optional<RawFormat> formatOf(std::string_view line) {
    if (startsWithGsiWord(line)) {
        return RawFormat::Gsi;
    }
    if (line.starts_with("00NM")) {
        return RawFormat::Sdr;
    }
    if (line.starts_with("For M5")) {
        return RawFormat::M5;
    }
    if (line.starts_with("--")) {
        return RawFormat::Rw5;
    }
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view type = line.substr(0, comma);
    if (isOneOf(type, Rw5Records)) {
        return RawFormat::Rw5;
    }
    if (isOneOf(type, NikonRecords)) {
        return RawFormat::NikonRaw;
    }
    if (type == "SS") {
        return secondFieldHasHeader(line.substr(comma + 1)) ? RawFormat::Rw5 : RawFormat::NikonRaw;
    }
    return std::nullopt;
}

}  // namespace

Detection detectFormat(std::string_view text) {
    Detection detection;
    bool seen = false;
    forEachRecordLine(text, [&](std::string_view line, std::size_t) {
        if (seen) {
            return;
        }
        seen = true;
        line = trimmed(line);
        detection.format = formatOf(line);
        detection.firstLine = std::string(cutToBytes(line, ShownLineBytes));
    });
    return detection;
}

}  // namespace pelgor::raw

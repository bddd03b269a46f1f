#include "raw/raw_format.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace pelgor {

namespace {

constexpr std::array Types{
    RawFormatType{RawFormat::Gsi, "application/x-leica-gsi", ".gsi"},
};

bool isSign(char c) {
    return c == '+' || c == '-';
}

// A GSI file opens with a block whose first word is 11 (the point number)
// or 41 (a code block): the index, four information characters and the
// sign; a GSI-16 block starts with "*".
bool startsLikeGsi(std::string_view head) {
    if (head.starts_with('*')) {
        head.remove_prefix(1);
    }
    return (head.starts_with("11") || head.starts_with("41")) && head.size() > 6 && isSign(head[6]);
}

bool hasExtension(std::string_view fileName, std::string_view extension) {
    if (extension.empty() || fileName.size() < extension.size()) {
        return false;
    }
    const std::string_view tail = fileName.substr(fileName.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

}  // namespace

std::string_view formatName(RawFormat format) {
    switch (format) {
        case RawFormat::Gsi:
            return "Leica GSI";
        case RawFormat::Rw5:
            return "Carlson/SurvCE RW5";
        case RawFormat::Sdr:
            return "Sokkia SDR33";
        case RawFormat::NikonRaw:
            return "Nikon RAW";
        case RawFormat::M5:
            return "Trimble M5";
    }
    return "";
}

std::vector<std::string> rawFilePatterns(RawFormat format) {
    switch (format) {
        case RawFormat::Gsi:
            return {"*.gsi", "*.GSI"};
        case RawFormat::Rw5:
            return {"*.rw5", "*.RW5"};
        case RawFormat::Sdr:
            return {"*.sdr", "*.SDR"};
        case RawFormat::NikonRaw:
            return {"*.raw", "*.RAW"};
        case RawFormat::M5:
            return {"*.m5", "*.M5", "*.dat", "*.DAT"};
    }
    return {};
}

std::span<const RawFormatType> rawFormatTypes() {
    return Types;
}

std::optional<RawFormat> rawFormatOf(std::string_view head, std::string_view fileName) {
    if (startsLikeGsi(head)) {
        return RawFormat::Gsi;
    }
    for (const RawFormatType& type : Types) {
        if (hasExtension(fileName, type.ownExtension)) {
            return type.format;
        }
    }
    return std::nullopt;
}

}  // namespace pelgor

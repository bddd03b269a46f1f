#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor {

// The raw files of surveying instruments the program imports.
enum class RawFormat {
    Gsi,       // Leica GSI-8 and GSI-16
    Rw5,       // Carlson/SurvCE RW5
    Sdr,       // Sokkia SDR33
    NikonRaw,  // Nikon RAW
    M5,        // Trimble M5
};

inline constexpr RawFormat AllRawFormats[] = {RawFormat::Gsi, RawFormat::Rw5, RawFormat::Sdr,
                                              RawFormat::NikonRaw, RawFormat::M5};

// The format as the user knows it ("Leica GSI", "Sokkia SDR33", …).
std::string_view formatName(RawFormat format);

// The file name patterns a file picker offers for the format ("*.gsi",
// "*.GSI", …).
std::vector<std::string> rawFilePatterns(RawFormat format);

// How the desktop knows a raw format: the MIME type the package declares
// for it and the extension that belongs to it alone, if one does.
struct RawFormatType {
    RawFormat format;
    std::string_view mimeType;
    std::string_view ownExtension;  // lower case with its dot; empty when too common to tell
};

// The raw formats the package declares a MIME type for, in the order it
// lists them: those a file manager may open the program with.
std::span<const RawFormatType> rawFormatTypes();

// As many bytes of a file's start as rawFormatOf needs.
inline constexpr std::size_t RawFormatHeadBytes = 64;

// The raw format of a file, told by its first bytes (`head`) as the MIME
// types' magic tells it, or else by an extension of the format's own; none
// for any other file.
std::optional<RawFormat> rawFormatOf(std::string_view head, std::string_view fileName);

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace pelgor {

// The raw files of surveying instruments the program imports.
enum class RawFormat {
    Gsi,  // Leica GSI-8 and GSI-16
};

// How the desktop knows a raw format: the MIME type the package declares
// for it and the extension that belongs to it alone, if one does.
struct RawFormatType {
    RawFormat format;
    std::string_view mimeType;
    std::string_view ownExtension;  // lower case with its dot; empty when too common to tell
};

// Every raw format, in the order the package's MIME types list them.
std::span<const RawFormatType> rawFormatTypes();

// As many bytes of a file's start as rawFormatOf needs.
inline constexpr std::size_t RawFormatHeadBytes = 64;

// The raw format of a file, told by its first bytes (`head`) as the MIME
// types' magic tells it, or else by an extension of the format's own; none
// for any other file.
std::optional<RawFormat> rawFormatOf(std::string_view head, std::string_view fileName);

}  // namespace pelgor

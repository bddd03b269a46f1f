#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor {

// Widest name a point may have, in bytes of UTF-8.
inline constexpr std::size_t NameFieldBytes = 8;

// True for the characters a trim removes: blanks and control characters
// (every byte up to and including the blank).
constexpr bool isBlankOrControl(char c) {
    return static_cast<unsigned char>(c) <= 0x20;
}

// The text without blanks and control characters at both ends.
std::string_view trimmed(std::string_view text);

// Number of UTF-8 characters (bytes that do not continue a character).
std::size_t utf8Length(std::string_view text);

// The text right-aligned in a field of `width` bytes: leading blanks are added;
// a longer text is returned whole and widens the field.
std::string rightAligned(std::string_view text, std::size_t width);

// At most the first `maxBytes` bytes of the text, cut before a character that
// would not fit whole, so no multi-byte character is ever split.
std::string_view cutToBytes(std::string_view text, std::size_t maxBytes);

// A point name as writers store it: trimmed, cut to 8 bytes at a character
// boundary.
std::string_view pointName(std::string_view text);

// Walks the lines of a text without copying them; a line ends at CR LF, a
// lone LF or a lone CR. A line break at the very end does not start another
// line; empty text has no lines. The text must outlive the cursor.
class LineCursor {
  public:
    explicit LineCursor(std::string_view text);

    // The next line (without its line break); false when none is left.
    bool next(std::string_view& line);

  private:
    std::string_view text_;
    std::size_t position_ = 0;
    // Where the next LF and the next CR stand (the text's size when there is
    // none), so that every byte is searched once even in a text whose lines
    // all end the same way.
    std::size_t nextLf_ = 0;
    std::size_t nextCr_ = 0;
};

// The lines of a text as LineCursor walks them.
std::vector<std::string> splitLines(std::string_view text);

// Every line followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// joinLinesCrLf(splitLines(text)) without holding the lines apart: one
// string the size of the text and its added line ends.
std::string withCrLfLineEnds(std::string_view text);

}  // namespace pelgor

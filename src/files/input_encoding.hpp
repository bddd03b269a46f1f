#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Files are carried between machines and editors: some put a byte-order mark
// in front, some save in UTF-16 or in a Cyrillic code page. The
// normalizations accept UTF-8 only, and say so before they write anything.
namespace pelgor {

// Removes every U+FEFF from the text: the byte-order mark at its start and
// any zero-width no-break space inside it, which joined files and some
// editors leave at line starts; none is left afterwards, not even one that
// forms where an inner one was taken out. It is invisible, so keeping it would give
// names and numbers that look right but are not, and a rewritten line
// starting with it would read differently on the next run.
void removeByteOrderMarks(std::string& bytes);

// The number (from 1) of the first line that is not UTF-8 text: a byte
// sequence that is not UTF-8 (UTF-16, a code page) or a NUL byte.
std::optional<std::size_t> firstLineNotUtf8(std::string_view bytes);

// The message that names the file and that line.
std::string notUtf8Message(std::string_view fileName, std::size_t line);

}  // namespace pelgor

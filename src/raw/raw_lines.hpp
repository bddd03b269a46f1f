#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.hpp"

namespace pelgor::raw {

// Hands every line of a raw file that holds more than blanks to `take`,
// with its number from 1; a line ends at CR LF, LF or CR, and a byte-order
// mark before the first line is dropped.
template <class Take>
void forEachRecordLine(std::string_view text, Take take) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    LineCursor cursor(text);
    std::string_view line;
    for (std::size_t number = 1; cursor.next(line); ++number) {
        if (!trimmed(line).empty()) {
            take(line, number);
        }
    }
}

// The survey a reader of one make gives: each line that holds more than
// blanks goes to its take(line, number), then finish() gives the survey.
template <class Reader>
auto readLineByLine(std::string_view text) {
    Reader reader;
    forEachRecordLine(
        text, [&](std::string_view line, std::size_t number) { reader.take(line, number); });
    return std::move(reader).finish();
}

// The fields of a delimited record, each trimmed of blanks.
inline std::vector<std::string_view> splitFields(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    while (true) {
        const std::size_t end = line.find(separator);
        fields.push_back(trimmed(line.substr(0, end)));
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

}  // namespace pelgor::raw

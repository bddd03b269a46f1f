#include "files/input_encoding.hpp"

#include <cstddef>

namespace pelgor {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 character at the start of the text, or 0.
std::size_t characterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead >= 0x01 && lead <= 0x7F) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) {
        return 0;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(static_cast<unsigned char>(text[i]))) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void removeByteOrderMarks(std::string& bytes) {
    const auto first = bytes.find(ByteOrderMark);
    if (first == std::string::npos) {
        return;  // the usual case: nothing moves
    }
    // The kept text is built in place, and a mark is taken off as soon as
    // its last byte is kept: so a mark that only forms once an inner one is
    // gone ("\xEF\xBB" + mark + "\xBF") goes too, and no mark is left.
    std::size_t kept = first;
    const auto endsWithMark = [&] {
        return kept >= ByteOrderMark.size() &&
               std::string_view(bytes).substr(kept - ByteOrderMark.size(), ByteOrderMark.size()) ==
                   ByteOrderMark;
    };
    for (std::size_t i = first; i < bytes.size(); ++i) {
        bytes[kept++] = bytes[i];
        if (endsWithMark()) {
            kept -= ByteOrderMark.size();
        }
    }
    bytes.resize(kept);
}

std::optional<std::size_t> firstLineNotUtf8(std::string_view bytes) {
    std::size_t line = 1;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char byte = bytes[i];
        if (byte > '\r' || (byte > '\0' && byte < '\n')) {  // plain ASCII, the usual case
            ++i;
            continue;
        }
        // A line break counts once whether it is CR LF, LF or CR.
        if (byte == '\n' || (byte == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            ++line;
        }
        const std::size_t length = characterLength(bytes.substr(i));
        if (length == 0) {
            return line;
        }
        i += length;
    }
    return std::nullopt;
}

std::string notUtf8Message(std::string_view fileName, std::size_t line) {
    return "Файл " + std::string(fileName) + " записан не в кодировке UTF-8 (строка " +
           std::to_string(line) + "). Сохраните его в кодировке UTF-8 и повторите";
}

}  // namespace pelgor

#include "core/json_text.hpp"

#include <cstdio>

namespace pelgor {

namespace {

// The length of the well-formed UTF-8 character at the start of `text`, or
// 0 when its bytes do not form one.
std::size_t characterLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

}  // namespace

void JsonText::string(std::string_view value) {
    text_ += '"';
    while (!value.empty()) {
        const char c = value.front();
        const std::size_t length = characterLength(value);
        if (length == 0) {
            text_ += "\\ufffd";  // a byte that is no UTF-8 character
            value.remove_prefix(1);
            continue;
        }
        if (c == '"' || c == '\\') {
            text_ += '\\';
            text_ += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            text_ += escaped;
        } else {
            text_.append(value.substr(0, length));
        }
        value.remove_prefix(length);
    }
    text_ += '"';
}

}  // namespace pelgor

#include "core/text.hpp"

#include <algorithm>
#include <cstring>

#include "core/large_buffer.hpp"

namespace pelgor {

namespace {

bool continuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The position of the next `byte` from `from` on, or the text's size.
std::size_t nextByte(std::string_view text, char byte, std::size_t from) {
    if (from >= text.size()) {
        return text.size();
    }
    const auto* found =
        static_cast<const char*>(std::memchr(text.data() + from, byte, text.size() - from));
    return found == nullptr ? text.size() : static_cast<std::size_t>(found - text.data());
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlankOrControl(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlankOrControl(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

std::size_t utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if (!continuesCharacter(c)) {
            ++count;
        }
    }
    return count;
}

std::string rightAligned(std::string_view text, std::size_t width) {
    std::string result;
    if (text.size() < width) {
        result.assign(width - text.size(), ' ');
    }
    result.append(text);
    return result;
}

std::string_view cutToBytes(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    std::size_t end = maxBytes;
    while (end > 0 && continuesCharacter(text[end])) {
        --end;
    }
    return text.substr(0, end);
}

std::string_view pointName(std::string_view text) {
    return cutToBytes(trimmed(text), NameFieldBytes);
}

LineCursor::LineCursor(std::string_view text) : text_(text) {
    nextLf_ = nextByte(text_, '\n', 0);
    nextCr_ = nextByte(text_, '\r', 0);
}

bool LineCursor::next(std::string_view& line) {
    if (position_ >= text_.size()) {
        return false;
    }
    if (nextLf_ < position_) {
        nextLf_ = nextByte(text_, '\n', position_);
    }
    if (nextCr_ < position_) {
        nextCr_ = nextByte(text_, '\r', position_);
    }
    std::size_t end = std::min(nextLf_, nextCr_);
    line = text_.substr(position_, end - position_);
    if (end < text_.size()) {
        end += (end == nextCr_ && end + 1 == nextLf_) ? 2 : 1;
    }
    position_ = end;
    return true;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        lines.emplace_back(line);
    }
    return lines;
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const auto& line : lines) {
        text.append(line);
        text.append("\r\n");
    }
    return text;
}

std::string withCrLfLineEnds(std::string_view text) {
    std::size_t lineCount = 0;
    LineCursor counter(text);
    std::string_view line;
    while (counter.next(line)) {
        ++lineCount;
    }
    std::string joined;
    reserveLarge(joined, text.size() + lineCount * 2);
    LineCursor cursor(text);
    while (cursor.next(line)) {
        joined.append(line).append("\r\n");
    }
    return joined;
}

}  // namespace pelgor

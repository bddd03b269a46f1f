/*
 * Keeps a pane's lines in one string and finds them by offset. starts_ holds one entry more than
 * there are lines, the last being the text's size, so it must never be empty: size() is its length
 * less one. The constructors, fromText, the moves and append keep this up.
 */
#include "form/pane_text.hpp"

#include "core/text.hpp"

namespace pelgor {

namespace {

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

}  // namespace

PaneText::PaneText(std::initializer_list<std::string> lines)
    : PaneText(std::vector<std::string>(lines)) {}

PaneText::PaneText(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 1;
    }
    text_.reserve(size);
    starts_.reserve(lines.size() + 1);
    for (const auto& line : lines) {
        append(line);
    }
}

PaneText::PaneText(PaneText&& other) noexcept
    : text_(std::move(other.text_)), starts_(std::move(other.starts_)) {
    // The move leaves the vector without its 0; unless it is put back, size() would wrap around.
    other.text_.clear();
    other.starts_.assign(1, 0);
}

PaneText& PaneText::operator=(PaneText&& other) noexcept {
    if (this != &other) {
        text_ = std::move(other.text_);
        starts_ = std::move(other.starts_);
        other.text_.clear();
        other.starts_.assign(1, 0);
    }
    return *this;
}

PaneText PaneText::fromText(std::string text) {
    PaneText pane;
    pane.starts_.clear();
    LineCursor cursor(text);
    std::string_view line;
    while (cursor.next(line)) {
        // Offsets are stored, not views, and are taken before text is moved away below.
        pane.starts_.push_back(static_cast<std::size_t>(line.data() - text.data()));
    }
    pane.starts_.push_back(text.size());
    pane.text_ = std::move(text);
    return pane;
}

std::string_view PaneText::line(std::size_t index) const {
    const std::size_t start = starts_[index];
    std::size_t end = starts_[index + 1];
    // A line holds no breaks, so whatever breaks stand before the next
    // start are this line's own.
    while (end > start && isLineBreak(text_[end - 1])) {
        --end;
    }
    return std::string_view(text_).substr(start, end - start);
}

void PaneText::append(std::string_view line) {
    if (!text_.empty() && !isLineBreak(text_.back())) {
        text_.push_back('\n');  // the last line came from a file without a final break
        // The end moves past the added break: text "ab" with starts 0, 2 gets 0, 3 before the new
        // line goes in.
        starts_.back() = text_.size();
    }
    text_.append(line).push_back('\n');
    starts_.push_back(text_.size());
}

std::vector<std::string> PaneText::lines() const {
    std::vector<std::string> all;
    all.reserve(size());
    for (std::size_t i = 0; i < size(); ++i) {
        all.emplace_back(line(i));
    }
    return all;
}

bool operator==(const PaneText& a, const PaneText& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Compares lines, not raw text, so the same lines ended by CR LF and by LF are equal.
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.line(i) != b.line(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace pelgor

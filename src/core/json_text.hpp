#pragma once

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

namespace pelgor {

// The JSON is written straight into its text, a line per station and per
// observation: a document tree of 100,000 stations would cost several times
// the text's memory.
class JsonText {
  public:
    explicit JsonText(std::size_t reserve) { text_.reserve(reserve); }

    // Shortest text that reads back to the same double; null for what JSON
    // cannot hold (the adjustment never gives it).
    void number(double value) {
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        text_.append(buffer, end);
    }

    void string(std::string_view value);

    void key(std::string_view name) {
        string(name);
        text_ += ": ";
    }

    // {"a": 1, "b": 2} with the values written by `value(i)` in turn.
    template <typename Write>
    void object(std::initializer_list<std::string_view> keys, Write value) {
        text_ += '{';
        std::size_t i = 0;
        for (std::string_view name : keys) {
            text_ += i == 0 ? "" : ", ";
            key(name);
            value(i++);
        }
        text_ += '}';
    }

    void raw(std::string_view text) { text_ += text; }

    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// A list of objects, one a line, written by `item`.
template <typename List, typename Write>
void objectList(JsonText& json, std::string_view name, const List& list, Write item) {
    json.raw(" ");
    json.key(name);
    json.raw("[");
    for (std::size_t i = 0; i < list.size(); ++i) {
        json.raw(i == 0 ? "\n  " : ",\n  ");
        item(list[i]);
    }
    json.raw(list.empty() ? "]" : "\n ]");
}

}  // namespace pelgor

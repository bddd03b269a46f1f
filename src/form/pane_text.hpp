#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor {

// The lines a text pane shows, kept as one text with the start of every
// line: a pane may show a whole catalogue of a million lines, and a string
// per line would cost twice the file in memory and a million allocations.
// Lines hold no line breaks.
class PaneText {
  public:
    PaneText() = default;
    PaneText(std::initializer_list<std::string> lines);
    PaneText(const std::vector<std::string>& lines);  // NOLINT: a list of lines is a pane text

    // The lines of a text as read from a file: CR LF, LF or CR end a line,
    // and a break at the very end starts no further line. Takes the text
    // over without copying it.
    static PaneText fromText(std::string text);

    // A text moved from is left empty, still usable.
    PaneText(PaneText&& other) noexcept;
    PaneText& operator=(PaneText&& other) noexcept;
    PaneText(const PaneText&) = default;
    PaneText& operator=(const PaneText&) = default;

    std::size_t size() const { return starts_.size() - 1; }
    bool empty() const { return size() == 0; }
    std::string_view line(std::size_t index) const;
    std::string_view front() const { return line(0); }
    std::string_view back() const { return line(size() - 1); }

    void append(std::string_view line);
    std::vector<std::string> lines() const;

    friend bool operator==(const PaneText& a, const PaneText& b);

  private:
    std::string text_;
    // Where each line starts in text_, then text_'s size: a line ends where
    // the line breaks before the next start begin.
    std::vector<std::size_t> starts_{0};
};

}  // namespace pelgor

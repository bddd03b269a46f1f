#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelgor {

// Reads a text file's content the way the fixed-layout readers need it: fixed
// byte fields at the start of a line, numbers separated by any run of blanks,
// tabs and line breaks (also across lines), and the rest of a line skipped.
// A number that cannot be read throws IoError naming the file and the line.
class TextReader {
  public:
    TextReader(std::string text, std::string fileName);

    // True when no character is left (a final line break included).
    bool atEnd() const { return position_ == text_.size(); }

    // True when nothing but blanks, tabs and line breaks is left.
    bool onlyBlanksLeft() const;

    // Number (from 1) of the line the reader stands in.
    int lineNumber() const { return line_; }

    // Up to `bytes` bytes from the reading position, stopping at the line end.
    std::string_view field(std::size_t bytes);

    // The next number: a decimal with a point, optionally signed, optionally
    // with an exponent; it must be finite.
    double number();

    // Skips the rest of the current line and its line break.
    void skipLine();

    // The rest of the current line, then skips its line break.
    std::string_view line();

  private:
    void skipLineBreak();

    std::string text_;
    std::string fileName_;
    std::size_t position_ = 0;
    int line_ = 1;
};

// Reads a whole text as one number in the file-number format above; false
// when it is not one.
bool parseFileNumber(std::string_view text, double& value);

}  // namespace pelgor

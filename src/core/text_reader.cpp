/*
 * Turns the text of a file into fields, lines and finite doubles, using one position that only
 * moves forward and a line counter that error messages quote. number() cuts out a token and hands
 * it to parseFileNumber, which tries the quick short-decimal path first and falls back to a shape
 * check followed by std::from_chars. Line breaks are passed through skipLineBreak alone, which
 * keeps position and counter in step. The views that field() and line() return point into the
 * reader's own text, so they must not outlive it.
 */
#include "core/text_reader.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/errors.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

// Narrower than isBlankOrControl: another control character stays inside the token and makes the
// number unreadable.
bool separatesNumbers(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits with at most one point (at least one digit), then an optional
// exponent. Rejects what std::from_chars would also take (inf, nan, hex).
bool hasNumberShape(std::string_view text) {
    // "5." and ".5" both pass, while "." or a sign alone fails for lack of a digit.
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            digits = true;
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i])) {
            ++i;
        }
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (i == exponentStart) {
            return false;
        }
    }
    return i == text.size();
}

// Plain decimals of at most 15 digits, as the files hold them, without the
// general conversion: the digits form an integer a double holds exactly, and
// so does 10^d for d <= 22, so one division rounds the quotient exactly as
// std::from_chars rounds the text. Anything else is left to std::from_chars.
std::optional<double> shortDecimal(std::string_view text) {
    static constexpr double PowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr int MaxDigits = 15;
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        ++i;
    }
    std::uint64_t digits = 0;
    int digitCount = 0;
    int decimals = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            // Leading zeros count as digits too, so a 16-digit "0000000000000001" takes the
            // general path. The limit also keeps `decimals` at 15 or less, the last index of
            // PowersOfTen.
            if (digitCount == MaxDigits) {
                return std::nullopt;
            }
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            ++digitCount;
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // An empty result means only that this path does not apply: "1e3" ends here and is
            // still read by std::from_chars.
            return std::nullopt;
        }
    }
    if (digitCount == 0) {
        return std::nullopt;
    }
    // "-12.50" arrives as digits 1250 with 2 decimals: 1250 / 100 = 12.5, then negated. Applying
    // the sign to the double keeps "-0" a negative zero, which an integer would lose.
    const double value = static_cast<double>(digits) / PowersOfTen[decimals];
    return negative ? -value : value;
}

// A token as an error message quotes it: a runaway one is cut short.
std::string shownToken(std::string_view token) {
    constexpr std::size_t MaxShown = 40;
    // The cut falls on a character boundary, so a token of multi-byte characters stays valid UTF-8
    // in the message.
    std::string shown(cutToBytes(token, MaxShown));
    if (shown.size() < token.size()) {
        shown += "…";
    }
    return shown;
}

}  // namespace

bool parseFileNumber(std::string_view text, double& value) {
    if (const auto decimal = shortDecimal(text)) {
        value = *decimal;
        return true;
    }
    if (!hasNumberShape(text)) {
        return false;
    }
    // std::from_chars takes a leading minus but not a plus. The shape check above guarantees that
    // the text is not empty, which front() requires.
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used up, and a value outside double's range, such as "1e999", is
    // reported through `ec`. `value` is assigned only after this check, so a failure leaves the
    // caller's variable untouched.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() ||
        !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

TextReader::TextReader(std::string text, std::string fileName)
    : text_(std::move(text)), fileName_(std::move(fileName)) {}

bool TextReader::onlyBlanksLeft() const {
    for (std::size_t i = position_; i < text_.size(); ++i) {
        if (!separatesNumbers(text_[i])) {
            return false;
        }
    }
    return true;
}

// The line break itself is not consumed: a short line gives a short field, and further calls give
// empty ones until number(), line() or skipLine() moves past the break.
std::string_view TextReader::field(std::size_t bytes) {
    const std::size_t start = position_;
    while (position_ < text_.size() && position_ - start < bytes &&
           !isLineBreak(text_[position_])) {
        ++position_;
    }
    return std::string_view(text_).substr(start, position_ - start);
}

double TextReader::number() {
    while (position_ < text_.size() && separatesNumbers(text_[position_])) {
        // Line breaks go through skipLineBreak so that CR LF counts as one line; stepping over
        // single characters here would leave line_ behind.
        if (isLineBreak(text_[position_])) {
            skipLineBreak();
        } else {
            ++position_;
        }
    }
    // Taken after the separators are skipped, so the message names the line where the token
    // starts, not the one where the search began.
    const int numberLine = line_;
    if (atEnd()) {
        throw IoError("Ошибка ввода-вывода: файл \"" + fileName_ + "\", строка " +
                      std::to_string(numberLine) + ": ожидалось число, а файл кончился");
    }
    const std::size_t start = position_;
    // The token runs to the next separator whatever it holds, so "12abc" is refused as a whole
    // instead of being read as 12.
    while (position_ < text_.size() && !separatesNumbers(text_[position_])) {
        ++position_;
    }
    const std::string_view token = std::string_view(text_).substr(start, position_ - start);
    double value = 0;
    if (!parseFileNumber(token, value)) {
        throw IoError("Ошибка ввода-вывода: файл \"" + fileName_ + "\", строка " +
                      std::to_string(numberLine) + ": не удалось прочитать число \"" +
                      shownToken(token) + "\"");
    }
    return value;
}

void TextReader::skipLine() {
    line();
}

// After number() this gives what follows the token on its line, often nothing. At the end of the
// text it also returns an empty view, just as for an empty line, so a loop over lines needs
// atEnd() to stop.
std::string_view TextReader::line() {
    const std::size_t start = position_;
    while (position_ < text_.size() && !isLineBreak(text_[position_])) {
        ++position_;
    }
    const std::string_view rest = std::string_view(text_).substr(start, position_ - start);
    skipLineBreak();
    return rest;
}

void TextReader::skipLineBreak() {
    if (position_ < text_.size() && isLineBreak(text_[position_])) {
        // The bounds test comes before the look at the following byte, so a CR that ends the text
        // counts as a break of one byte.
        const bool crLf = text_[position_] == '\r' && position_ + 1 < text_.size() &&
                          text_[position_ + 1] == '\n';
        position_ += crLf ? 2 : 1;
        ++line_;
    }
}

}  // namespace pelgor

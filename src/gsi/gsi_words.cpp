#include "gsi/gsi_words.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "core/text.hpp"
#include "raw/raw_refusal.hpp"

namespace pelgor::gsi {

namespace {

constexpr std::size_t HeadLength = 7;  // word index, information, sign
constexpr std::size_t NarrowData = 8;
constexpr std::size_t WideData = 16;
constexpr double FootMetres = 0.3048;  // the international foot

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isPrintableAscii(char c) {
    return c > ' ' && c < 0x7f;
}

std::string lineNamed(std::size_t line) {
    return "Строка " + std::to_string(line) + " файла GSI";
}

// The word a refusal names, from where it starts to the next blank, when it
// is plain text that can be shown.
std::string quoted(std::string_view rest) {
    constexpr std::size_t Shown = 24;
    const std::string_view word = rest.substr(0, std::min(rest.find(' '), Shown));
    for (const char c : word) {
        if (!isPrintableAscii(c)) {
            return {};
        }
    }
    return word.empty() ? std::string() : ": \"" + std::string(word) + "\"";
}

[[noreturn]] void refuseWordShape(std::string_view rest, std::size_t number,
                                  std::size_t wordNumber) {
    throw raw::RawRefusal(lineNamed(number) + " не является блоком GSI (слово " +
                          std::to_string(wordNumber) + ")" + quoted(rest));
}

[[noreturn]] void refuseWord(const GsiWord& word, std::size_t line, const std::string& why) {
    throw raw::RawRefusal(lineNamed(line) + ", слово \"" + std::string(word.text) + "\": " + why);
}

bool hasWordShape(std::string_view word) {
    if (!isDigit(word[0]) || !isDigit(word[1])) {
        return false;
    }
    for (std::size_t i = 2; i < 6; ++i) {
        if (!isDigit(word[i]) && word[i] != '.') {
            return false;
        }
    }
    if (word[6] != '+' && word[6] != '-') {
        return false;
    }
    for (std::size_t i = HeadLength; i < word.size(); ++i) {
        if (!isPrintableAscii(word[i])) {
            return false;
        }
    }
    return true;
}

// Walks one line's words, handing on each block as soon as the next one
// starts or the line ends.
class LineBlocks {
  public:
    LineBlocks(std::size_t number, const std::function<void(const GsiBlock&)>& take) : take_(take) {
        block_.line = number;
    }

    void read(std::string_view line) {
        std::size_t position = 0;
        std::size_t wordNumber = 0;
        while (true) {
            while (position < line.size() && line[position] == ' ') {
                ++position;
            }
            if (position == line.size()) {
                break;
            }
            if (line[position] == '*') {
                if (started_ && block_.words.empty()) {
                    refuseWordShape(line.substr(position), block_.line, wordNumber + 1);
                }
                flush();
                started_ = true;
                block_.wide = true;
                ++position;
                continue;
            }
            ++wordNumber;
            const std::size_t wordLength = HeadLength + (block_.wide ? WideData : NarrowData);
            const std::string_view word = line.substr(position, wordLength);
            const std::size_t end = position + wordLength;
            if (word.size() < wordLength ||
                (end < line.size() && line[end] != ' ' && line[end] != '*') ||
                !hasWordShape(word)) {
                refuseWordShape(line.substr(position), block_.line, wordNumber);
            }
            const int index = (word[0] - '0') * 10 + (word[1] - '0');
            if (!block_.wide && !block_.words.empty() && (index == 11 || index == 41)) {
                flush();
            }
            started_ = true;
            block_.words.push_back(
                {index, word.substr(2, 4), word[6], word.substr(HeadLength), word});
            position = end;
        }
        if (started_ && block_.words.empty()) {
            refuseWordShape({}, block_.line, wordNumber + 1);
        }
        flush();
    }

  private:
    void flush() {
        if (!block_.words.empty()) {
            take_(block_);
        }
        block_.words.clear();
        block_.wide = false;
    }

    const std::function<void(const GsiBlock&)>& take_;
    GsiBlock block_;
    bool started_ = false;
};

// The data as a whole number of its last digit; refuses anything but digits.
std::uint64_t digitsOf(const GsiWord& word, std::size_t line) {
    std::uint64_t value = 0;
    for (const char c : word.data) {
        if (!isDigit(c)) {
            refuseWord(word, line, "вместо числа \"" + std::string(word.data) + "\"");
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

// The data with `decimals` digits after the point, signed; exact up to the
// last digit also where the whole number exceeds what a double holds exactly.
double scaled(const GsiWord& word, std::size_t line, int decimals) {
    std::uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) {
        divisor *= 10;
    }
    const std::uint64_t digits = digitsOf(word, line);
    const double value = static_cast<double>(digits / divisor) +
                         static_cast<double>(digits % divisor) / static_cast<double>(divisor);
    return word.sign == '-' ? -value : value;
}

char unitOf(const GsiWord& word) {
    return word.info[3];
}

[[noreturn]] void refuseUnit(const GsiWord& word, std::size_t line, std::string_view kind) {
    throw raw::RawRefusal(lineNamed(line) + ", слово \"" + std::string(word.text) +
                          "\": единица измерения " + std::string(kind) + " \"" +
                          std::string(1, unitOf(word)) + "\" программе неизвестна");
}

}  // namespace

const GsiWord* GsiBlock::find(int index) const {
    for (const GsiWord& word : words) {
        if (word.index == index) {
            return &word;
        }
    }
    return nullptr;
}

void forEachGsiBlock(std::string_view text, const std::function<void(const GsiBlock&)>& take) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    LineCursor cursor(text);
    std::string_view line;
    std::size_t number = 0;
    while (cursor.next(line)) {
        ++number;
        const std::string_view kept = trimmed(line);
        if (!kept.empty()) {
            LineBlocks(number, take).read(kept);
        }
    }
}

std::vector<GsiBlock> readGsiBlocks(std::string_view text) {
    std::vector<GsiBlock> blocks;
    forEachGsiBlock(text, [&blocks](const GsiBlock& block) { blocks.push_back(block); });
    return blocks;
}

double angleDegrees(const GsiWord& word, std::size_t line) {
    switch (unitOf(word)) {
        case '2':
            return scaled(word, line, 5) * 0.9;
        case '3':
            return scaled(word, line, 5);
        case '4': {
            const std::uint64_t digits = digitsOf(word, line);
            const std::uint64_t minutes = digits / 1000 % 100;
            const std::uint64_t tenths = digits % 1000;  // seconds to 0.1
            if (minutes >= 60 || tenths >= 600) {
                refuseWord(word, line, "минуты или секунды больше 59");
            }
            const double value = static_cast<double>(digits / 100000) +
                                 static_cast<double>(minutes) / 60 +
                                 static_cast<double>(tenths) / 36000;
            return word.sign == '-' ? -value : value;
        }
        case '5':
            return scaled(word, line, 4) * 360 / 6400;
        default:
            refuseUnit(word, line, "угла");
    }
}

double lengthMetres(const GsiWord& word, std::size_t line) {
    switch (unitOf(word)) {
        case '0':
            return scaled(word, line, 3);
        case '1':
            return scaled(word, line, 3) * FootMetres;
        case '6':
            return scaled(word, line, 4);
        case '7':
            return scaled(word, line, 4) * FootMetres;
        case '8':
            return scaled(word, line, 5);
        default:
            refuseUnit(word, line, "длины");
    }
}

std::string pointName(const GsiWord& word) {
    std::string_view name = word.data;
    while (name.size() > 1 && name.front() == '0') {
        name.remove_prefix(1);
    }
    return std::string(name);
}

double codeBlockLength(const GsiWord& word, std::size_t line) {
    const bool metres = word.data.find('.') != std::string_view::npos;
    bool point = false;
    for (const char c : word.data) {
        const bool secondPoint = c == '.' && point;
        point = point || c == '.';
        if (secondPoint || (c != '.' && !isDigit(c))) {
            refuseWord(word, line, "вместо числа \"" + std::string(word.data) + "\"");
        }
    }
    double value = 0;
    const char* end = word.data.data() + word.data.size();
    const auto [stop, error] = std::from_chars(word.data.data(), end, value);
    if (error != std::errc() || stop != end) {
        refuseWord(word, line, "вместо числа \"" + std::string(word.data) + "\"");
    }
    value = metres ? value : value / 1000;
    return word.sign == '-' ? -value : value;
}

}  // namespace pelgor::gsi

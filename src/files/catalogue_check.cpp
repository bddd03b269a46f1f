#include "files/catalogue_check.hpp"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/errors.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "files/normalization_text.hpp"

namespace pelgor {

namespace {

constexpr std::size_t PointFields = 4;

// Widths of the check layout: name, X, Y, H, blanks between them.
constexpr std::size_t CheckNameWidth = 8;
constexpr std::array<std::size_t, 3> CheckNumberWidths = {11, 12, 10};

// The fields of a point line: split at every single blank, fields that are
// blank after trimming dropped. Counts fields beyond the fourth without
// keeping them.
struct PointFieldsOfLine {
    std::array<std::string_view, PointFields> field;
    std::size_t count = 0;
};

PointFieldsOfLine splitAtBlanks(std::string_view line) {
    PointFieldsOfLine fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        if (i < line.size() && line[i] != ' ') {
            continue;
        }
        const std::string_view piece = line.substr(start, i - start);
        if (!trimmed(piece).empty()) {
            if (fields.count < PointFields) {
                fields.field[fields.count] = piece;
            }
            ++fields.count;
        }
        start = i + 1;
    }
    return fields;
}

// A number of a point line that no double holds.
struct UnreadableNumber {
    std::string text;
};

// Appends the check-layout form of a point line to `out`; false when the
// line has not four fields, a valid name and three numbers. `scratch` holds
// the line with its commas replaced.
bool appendCheckLine(std::string& out, std::string_view line, std::string& scratch) {
    scratch.assign(line);
    for (char& c : scratch) {
        if (c == ',') {
            c = '.';
        }
    }
    const PointFieldsOfLine fields = splitAtBlanks(scratch);
    if (fields.count != PointFields) {
        return false;
    }
    if (!CatalogueHoldsName(fields.field[0])) {
        return false;
    }
    const std::string_view name = firstCharacters(fields.field[0], NameFieldBytes);
    std::array<std::string, 3> numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!IsNumberText(fields.field[i + 1])) {
            return false;
        }
        numbers[i] = RoundToThreeDecimals(fields.field[i + 1]);
    }
    // A number text too large for any double cannot be read back: the
    // caller names it, in the user's file, before anything is written.
    for (const std::string& number : numbers) {
        double value = 0;
        if (!parseFileNumber(number, value)) {
            throw UnreadableNumber{number};
        }
    }
    out.append(PadLeftToWidth(name, CheckNameWidth));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out.push_back(' ');
        out.append(rightAligned(numbers[i], CheckNumberWidths[i]));
    }
    return true;
}

// A typed line is never this long; a longer one (a file without line breaks)
// is shown by its start, so the message box stays readable.
constexpr std::size_t ShownLineCharacters = 200;

// A number of a point line written with an exponent ("593718.95e0"), which
// the catalogue does not take; empty when there is none.
std::string numberWithExponent(std::string_view line) {
    std::string scratch(line);
    std::replace(scratch.begin(), scratch.end(), ',', '.');
    const PointFieldsOfLine fields = splitAtBlanks(scratch);
    for (std::size_t i = 1; i < std::min(fields.count, PointFields); ++i) {
        std::string_view text = fields.field[i];
        if (text.find_first_of("eE") == std::string_view::npos) {
            continue;
        }
        if (!text.empty() && text.front() == '+') {
            text.remove_prefix(1);
        }
        double value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ptr == text.data() + text.size()) {
            return std::string(fields.field[i]);
        }
    }
    return {};
}

}  // namespace

// appendCheckLine for line `lineNumber` of the user's catalogue: a number
// that cannot be read is the input/output error, naming the catalogue.
bool checkLine(std::string& out, std::string_view line, std::size_t lineNumber,
               std::string& scratch) {
    try {
        return appendCheckLine(out, line, scratch);
    } catch (const UnreadableNumber& number) {
        throw IoError("Ошибка ввода-вывода: файл \"" + std::string(CatalogueFile) + "\", строка " +
                      std::to_string(lineNumber) + ": не удалось прочитать число \"" +
                      std::string(firstCharacters(number.text, 40)) +
                      "\" (число больше, чем может храниться)");
    }
}

std::string badLineMessage(std::size_t lineNumber, std::string_view line) {
    const std::string_view shown = firstCharacters(line, ShownLineCharacters);
    std::string message = "Проверить структуру, строка " + std::to_string(lineNumber) + ":\n" +
                          std::string(shown) + (shown.size() < line.size() ? " …" : "");
    if (const std::string number = numberWithExponent(line); !number.empty()) {
        message += "\nЧисло \"" + std::string(firstCharacters(number, 40)) +
                   "\" записано с порядком (e): в каталоге числа пишутся без порядка";
    }
    return message;
}

std::optional<std::string> catalogueRefusal(std::string_view text) {
    if (const auto line = firstLineNotUtf8(text)) {
        return notUtf8Message(CatalogueFile, *line);
    }
    LineCursor cursor(text);
    std::string_view line;
    cursor.next(line);
    std::size_t lineNumber = 1;
    std::string checked;
    std::string scratch;
    while (cursor.next(line)) {
        ++lineNumber;
        checked.clear();
        if (!trimmed(line).empty() && !checkLine(checked, line, lineNumber, scratch)) {
            return badLineMessage(lineNumber, line);
        }
    }
    return std::nullopt;
}

bool isPointLine(std::string_view line) {
    std::string checked;
    std::string scratch;
    try {
        return !trimmed(line).empty() && appendCheckLine(checked, line, scratch);
    } catch (const UnreadableNumber&) {
        return true;  // a point line, whose number the check step will name
    }
}

}  // namespace pelgor

#include "files/height_sheet_file.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/number_format.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/angle_range.hpp"
#include "files/input_encoding.hpp"
#include "files/normalization_text.hpp"

namespace pelgor {

namespace {

constexpr std::string_view VerticalAngleWord = "накл";
constexpr std::string_view ZenithWord = "зен";
constexpr std::string_view DifferenceWord = "прев";

constexpr std::string_view LayoutHint =
    "в строке должны быть пункт стояния, пункт наведения, накл (угол наклона) или зен "
    "(зенитное расстояние), угол (градусы, минуты, секунды), высота прибора i, высота "
    "визирования v и, если измерено, наклонное расстояние; или пункт стояния, пункт "
    "наведения, прев и превышение";

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (isBlankOrControl(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !isBlankOrControl(line[end])) {
            ++end;
        }
        words.push_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

// The value as the normal layout writes it with `decimals` decimals.
double asWritten(double value, int decimals) {
    double written = 0;
    parseFileNumber(formatFixed(value, decimals), written);
    return written;
}

// One line of the file read into an observation, or the fault that keeps it
// from being one.
class LineReading {
  public:
    LineReading(std::vector<std::string_view> words, std::size_t fileLine)
        : words_(std::move(words)) {
        observation_.fileLine = fileLine;
    }

    std::optional<std::string> read() {
        if (words_.size() < 4) {
            return std::string(LayoutHint);
        }
        for (std::size_t i : {0, 1}) {
            if (!CatalogueHoldsName(words_[i])) {
                return invalidNameMessage(words_[i]);
            }
        }
        observation_.from = std::string(pointName(words_[0]));
        observation_.to = std::string(pointName(words_[1]));
        if (observation_.from == observation_.to) {
            return "пункт стояния и пункт наведения совпадают";
        }
        const std::string_view kind = words_[2];
        if (kind == DifferenceWord) {
            observation_.measure = HeightMeasure::Difference;
            return words_.size() == 4 ? metres(3, observation_.difference, false)
                                      : std::string(LayoutHint);
        }
        if (kind != VerticalAngleWord && kind != ZenithWord) {
            return "вид измерения \"" + std::string(firstCharacters(kind, 20)) +
                   "\" не известен: пишите накл, зен или прев";
        }
        observation_.measure =
            kind == ZenithWord ? HeightMeasure::Zenith : HeightMeasure::VerticalAngle;
        if (words_.size() != 8 && words_.size() != 9) {
            return std::string(LayoutHint);
        }
        if (auto fault = angle()) {
            return fault;
        }
        if (auto fault = metres(6, observation_.instrumentHeight, true)) {
            return fault;
        }
        if (auto fault = metres(7, observation_.targetHeight, true)) {
            return fault;
        }
        if (words_.size() == 9) {
            double slope = 0;
            if (auto fault = metres(8, slope, true)) {
                return fault;
            }
            if (slope <= 0) {
                return "наклонное расстояние " + std::string(words_[8]) + " не больше 0";
            }
            observation_.slopeLength = slope;
        }
        return std::nullopt;
    }

    const HeightObservation& observation() const { return observation_; }

  private:
    std::optional<std::string> number(std::size_t index, double& value) const {
        if (!parseFileNumber(words_[index], value)) {
            return "не удалось прочитать число \"" +
                   std::string(firstCharacters(words_[index], 40)) + "\"";
        }
        return std::nullopt;
    }

    std::optional<std::string> metres(std::size_t index, double& value, bool nonNegative) const {
        if (auto fault = number(index, value)) {
            return fault;
        }
        if (nonNegative && value < 0) {
            return "число " + std::string(words_[index]) + " меньше 0";
        }
        value = asWritten(value, 3);
        return std::nullopt;
    }

    std::optional<std::string> angle() {
        std::string_view degrees = words_[3];
        const bool vertical = observation_.measure == HeightMeasure::VerticalAngle;
        if (vertical && degrees.starts_with('-')) {
            observation_.negative = true;
            degrees.remove_prefix(1);
        }
        for (std::size_t i : {3, 4, 5}) {
            double ignored = 0;
            if (auto fault = number(i, ignored)) {
                return fault;
            }
        }
        if (auto fault =
                angleRangeFault(degrees, words_[4], words_[5], SixtySeconds::AcceptedAsRounded)) {
            return fault;
        }
        parseFileNumber(degrees, observation_.degrees);
        parseFileNumber(words_[4], observation_.minutes);
        parseFileNumber(words_[5], observation_.seconds);
        observation_.degrees = asWritten(observation_.degrees, 0);
        observation_.minutes = asWritten(observation_.minutes, 0);
        observation_.seconds = asWritten(observation_.seconds, 1);
        const double largest = vertical ? 90 : 180;
        const double value =
            observation_.degrees + (observation_.minutes + observation_.seconds / 60) / 60;
        if (value > largest) {
            return std::string(vertical ? "угол наклона " : "зенитное расстояние ") +
                   std::string(words_[3]) + " " + std::string(words_[4]) + " " +
                   std::string(words_[5]) + " вне пределов 0–" +
                   std::to_string(static_cast<int>(largest)) + "°";
        }
        return std::nullopt;
    }

    std::vector<std::string_view> words_;
    HeightObservation observation_;
};

std::string lineRefusal(std::string_view fileName, std::size_t fileLine, std::string_view fault,
                        std::string_view line) {
    return "Проверить высоты, строка " + std::to_string(fileLine) + " файла " +
           std::string(fileName) + ": " + std::string(fault) + ":\n" + std::string(trimmed(line));
}

void appendDegrees(std::string& line, const HeightObservation& observation) {
    const std::string text =
        (observation.negative ? "-" : "") + formatFixed(observation.degrees, 0);
    constexpr std::size_t Width = 5;
    line += text.size() >= Width ? " " + text : rightAligned(text, Width);
}

}  // namespace

std::string heightSheetName(std::string_view sheetName) {
    const std::size_t dot = sheetName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::string(sheetName) + "_h";
    }
    return std::string(sheetName.substr(0, dot)) + "_h" + std::string(sheetName.substr(dot));
}

OrStop<HeightSheet> readHeightSheet(std::string bytes, std::string_view fileName) {
    removeByteOrderMarks(bytes);
    if (const auto line = firstLineNotUtf8(bytes)) {
        return Stop{notUtf8Message(fileName, *line)};
    }
    std::replace(bytes.begin(), bytes.end(), ',', '.');
    HeightSheet sheet;
    LineCursor cursor(bytes);
    std::string_view line;
    std::size_t fileLine = 0;
    while (cursor.next(line)) {
        ++fileLine;
        std::vector<std::string_view> words = wordsOf(line);
        if (words.empty()) {
            continue;
        }
        LineReading reading(std::move(words), fileLine);
        if (const auto fault = reading.read()) {
            return Stop{lineRefusal(fileName, fileLine, *fault, line)};
        }
        sheet.observations.push_back(reading.observation());
    }
    return sheet;
}

std::string heightSheetNormalText(const HeightSheet& sheet) {
    std::string text;
    for (const HeightObservation& observation : sheet.observations) {
        std::string line = rightAligned(cutToBytes(observation.from, NameFieldBytes), 8) + " " +
                           rightAligned(cutToBytes(observation.to, NameFieldBytes), 8) + " ";
        switch (observation.measure) {
            case HeightMeasure::Difference:
                line += PadLeftToWidth(DifferenceWord, 4);
                appendNumberField(line, observation.difference, 3, 11);
                break;
            case HeightMeasure::VerticalAngle:
            case HeightMeasure::Zenith:
                line += PadLeftToWidth(
                    observation.measure == HeightMeasure::Zenith ? ZenithWord : VerticalAngleWord,
                    4);
                appendDegrees(line, observation);
                appendNumberField(line, observation.minutes, 0, 3);
                appendNumberField(line, observation.seconds, 1, 5);
                appendNumberField(line, observation.instrumentHeight, 3, 7);
                appendNumberField(line, observation.targetHeight, 3, 7);
                if (observation.slopeLength) {
                    appendNumberField(line, *observation.slopeLength, 3, 11);
                }
                break;
        }
        text += line + "\r\n";
    }
    return text;
}

}  // namespace pelgor

#include "network/sheet_text.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "traverse/sheet_layout.hpp"

namespace pelgor {

namespace {

struct TextLine {
    int number = 0;
    std::vector<std::string> words;
};

std::vector<TextLine> nonEmptyLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        ++number;
        TextLine line{number, {}};
        std::string word;
        for (std::size_t i = begin; i < end; ++i) {
            const char c = text[i];
            if (c == ' ' || c == '\t' || c == '\r') {
                if (!word.empty()) {
                    line.words.push_back(std::move(word));
                    word.clear();
                }
            } else {
                word += c == ',' ? '.' : c;
            }
        }
        if (!word.empty()) {
            line.words.push_back(std::move(word));
        }
        if (!line.words.empty()) {
            lines.push_back(std::move(line));
        }
        begin = end + 1;
    }
    return lines;
}

std::optional<double> numberOf(const std::string& word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// A line of one word where a distance line may stand is taken as one, so
// that a word there that is no number is refused as an unreadable distance.
LineShape shapeOf(const std::vector<std::string>& words) {
    return words.size() > 1 ? LineShape::SeveralWords : LineShape::OneNumber;
}

std::optional<SheetLayout> layoutOf(const std::vector<TextLine>& lines) {
    std::vector<LineShape> shapes;
    for (const auto& line : lines) {
        shapes.push_back(shapeOf(line.words));
    }
    return sheetLayoutOf(shapes, SingleLeg::Taken);
}

class SheetParser {
  public:
    SheetParser(std::vector<TextLine> lines, std::string file)
        : lines_(std::move(lines)), file_(std::move(file)) {}

    std::variant<SystemSheet, SystemRefusal> parse() {
        const auto layout = layoutOf(lines_);
        if (!layout) {
            return SystemRefusal{"Лист " + file_ + ": " + std::to_string(lines_.size()) +
                                 " непустых строк не складываются ни в один вид хода"};
        }
        const bool orientedStart = layout->start == StartKind::Oriented;
        const bool orientedEnd = layout->end == EndKind::Oriented;
        SystemSheet sheet;
        sheet.file = file_;
        std::size_t at = 0;
        try {
            if (orientedStart) {
                sheet.startOrientation = name(at++);
                sheet.start = angle(at++, sheet.startAngle);
            } else {
                sheet.start = name(at++);
            }
            sheet.distances.push_back(distance(at++));
            for (std::size_t k = 0; k < layout->stationCount; ++k) {
                SheetStationEntry station;
                station.point = angle(at++, station.angle);
                sheet.stations.push_back(std::move(station));
                sheet.distances.push_back(distance(at++));
            }
            if (orientedEnd) {
                sheet.end = angle(at++, sheet.endAngle);
                sheet.endOrientation = name(at++);
            } else {
                sheet.end = name(at++);
            }
        } catch (const SystemRefusal& refusal) {
            return refusal;
        }
        return sheet;
    }

  private:
    std::vector<TextLine> lines_;
    std::string file_;

    SystemRefusal wrong(std::size_t at, const std::string& expected) const {
        return {"Лист " + file_ + ", строка " + std::to_string(lines_[at].number) + ": ожидается " +
                expected};
    }

    SheetName name(std::size_t at) const {
        if (lines_[at].words.size() != 1) {
            throw wrong(at, "строка с одним именем пункта");
        }
        return {lines_[at].words[0], lines_[at].number};
    }

    double distance(std::size_t at) const {
        const auto value =
            lines_[at].words.size() == 1 ? numberOf(lines_[at].words[0]) : std::nullopt;
        if (!value) {
            throw wrong(at, "строка с длиной линии");
        }
        return *value;
    }

    SheetName angle(std::size_t at, MeasuredAngle& into) const {
        const auto& words = lines_[at].words;
        if (words.size() != 4) {
            throw wrong(at, "строка с именем точки и углом (градусы, минуты, секунды)");
        }
        const auto degrees = numberOf(words[1]);
        const auto minutes = numberOf(words[2]);
        const auto seconds = numberOf(words[3]);
        if (!degrees || !minutes || !seconds) {
            throw wrong(at, "строка с именем точки и углом (градусы, минуты, секунды)");
        }
        into = {*degrees, *minutes, *seconds};
        return {words[0], lines_[at].number};
    }
};

}  // namespace

std::optional<SheetLayout> systemSheetLayout(std::string_view text) {
    return layoutOf(nonEmptyLines(text));
}

std::variant<SystemSheet, SystemRefusal> systemSheetFromText(std::string_view text,
                                                             std::string file) {
    return SheetParser(nonEmptyLines(text), std::move(file)).parse();
}

}  // namespace pelgor

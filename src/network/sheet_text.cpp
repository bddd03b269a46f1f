#include "network/sheet_text.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "traverse/angle_side.hpp"
#include "traverse/sheet_layout.hpp"
#include "traverse/traverse.hpp"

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

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const auto& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// The sheet's side of angles, its marker line taken off the lines.
AngleSide takeSideLine(std::vector<TextLine>& lines) {
    if (lines.empty() || !isRightAnglesLine(joined(lines.front().words))) {
        return AngleSide::Left;
    }
    lines.erase(lines.begin());
    return AngleSide::Right;
}

std::optional<SheetLayout> layoutOf(const std::vector<TextLine>& lines) {
    std::vector<LineShape> shapes;
    for (const auto& line : lines) {
        shapes.push_back(shapeOf(line.words));
    }
    const LastLine last = lines.size() > 2
                              ? lastLineOf(joined(lines[1].words), joined(lines.back().words))
                              : LastLine::Other;
    return sheetLayoutOf(shapes, SingleLeg::Taken, last);
}

class SheetParser {
  public:
    SheetParser(std::vector<TextLine> lines, std::string file)
        : lines_(std::move(lines)), file_(std::move(file)) {
        side_ = takeSideLine(lines_);
    }

    std::variant<SystemSheet, SystemRefusal> parse() {
        const auto layout = layoutOf(lines_);
        if (!layout) {
            return SystemRefusal{"Лист " + file_ + ": " + std::to_string(lines_.size()) +
                                 " непустых строк не складываются ни в один вид хода"};
        }
        if (layout->end == EndKind::Closed) {
            return SystemRefusal{"Лист " + file_ + ", строка " +
                                 std::to_string(lines_.back().number) +
                                 ": замкнутый ход (последняя строка — угол на начальном пункте " +
                                 lines_.back().words.front() +
                                 ") в систему ходов не входит: вычислите его отдельно"};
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
    AngleSide side_ = AngleSide::Left;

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
        if (side_ == AngleSide::Right) {
            into = complementTo360(into);
        }
        return {words[0], lines_[at].number};
    }
};

}  // namespace

std::optional<SheetLayout> systemSheetLayout(std::string_view text) {
    auto lines = nonEmptyLines(text);
    takeSideLine(lines);
    return layoutOf(lines);
}

std::variant<SystemSheet, SystemRefusal> systemSheetFromText(std::string_view text,
                                                             std::string file) {
    return SheetParser(nonEmptyLines(text), std::move(file)).parse();
}

}  // namespace pelgor

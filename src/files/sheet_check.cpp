#include "files/sheet_check.hpp"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/errors.hpp"
#include "core/number_format.hpp"
#include "core/text.hpp"
#include "core/text_reader.hpp"
#include "files/angle_range.hpp"
#include "files/normalization_text.hpp"
#include "traverse/angle_side.hpp"

namespace pelgor {

namespace {

std::vector<std::string_view> wordsOf(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line[i] == ' ' || line[i] == '\t' ||
                           static_cast<unsigned char>(line[i]) < 0x20;
        if (!blank && start == std::string_view::npos) {
            start = i;
        } else if (blank && start != std::string_view::npos) {
            words.push_back(line.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    return words;
}

// The last `count` words of a line must be numbers: one that is not is the
// input/output error, named in the user's sheet and line before anything is
// written (not later in the scratch file the rewrite reads).
void checkNumbers(const std::vector<std::string_view>& words, std::size_t count,
                  std::size_t fileLine, std::string_view file) {
    const std::string where = "Ошибка ввода-вывода: файл \"" + std::string(file) + "\", строка " +
                              std::to_string(fileLine);
    if (words.size() < count) {
        throw IoError(where + ": ожидалось число");
    }
    for (std::size_t i = words.size() - count; i < words.size(); ++i) {
        double value = 0;
        if (!parseFileNumber(words[i], value)) {
            throw IoError(where + ": не удалось прочитать число \"" +
                          std::string(firstCharacters(words[i], 40)) + "\"");
        }
    }
}

std::string lineRefusal(std::string_view what, std::size_t fileLine, std::string_view fault,
                        std::string_view line, std::string_view file) {
    return "Проверить " + std::string(what) + ", строка " + std::to_string(fileLine) + " файла " +
           std::string(file) + ": " + std::string(fault) + ":\n" + std::string(trimmed(line));
}

// The names of the sheet as the normal layout keeps them, with the line each
// was first seen on: a station's name may stand nowhere else (a closed
// traverse repeats its control points, never a station).
class SheetNames {
  public:
    // The refusal of `name` on `fileLine`, or nothing when it may stand there.
    std::optional<std::string> add(std::string_view name, bool station, std::size_t fileLine,
                                   std::string_view line, std::string_view file) {
        const std::string_view kept = cutToBytes(trimmed(name), NameFieldBytes);
        if (kept.empty()) {
            return std::nullopt;  // a missing name is the lookup's to report
        }
        const auto [seen, added] = lines_.try_emplace(kept, Seen{fileLine, station});
        if (added || (!station && !seen->second.station)) {
            return std::nullopt;
        }
        return lineRefusal("имена", fileLine,
                           "имя " + std::string(kept) + " уже есть в строке " +
                               std::to_string(seen->second.fileLine) +
                               ", а имя точки хода в ведомости не повторяется",
                           line, file);
    }

  private:
    struct Seen {
        std::size_t fileLine;
        bool station;
    };
    std::unordered_map<std::string_view, Seen> lines_;
};

}  // namespace

std::optional<std::string> sheetLineRefusal(std::string_view sheet, const SheetLayout& layout,
                                            std::string_view file) {
    LineCursor cursor(sheet);
    std::string_view line;
    std::size_t fileLine = 0;
    std::size_t place = 0;  // among the non-empty lines, from 0
    SheetNames names;
    while (cursor.next(line)) {
        ++fileLine;
        if (trimmed(line).empty() || (place == 0 && isRightAnglesLine(line))) {
            continue;
        }
        const LineKind kind = layout.kindOfLine(place++);
        const std::vector<std::string_view> words = wordsOf(line);
        const bool orientation = kind == LineKind::Name;  // a control point's name alone
        const bool angle = kind == LineKind::Angle;
        if (!orientation) {
            checkNumbers(words, angle ? 3 : 1, fileLine, file);
            if (angle ? words.size() > 4 : words.size() > 1) {
                return lineRefusal("структуру", fileLine,
                                   angle ? "в строке угла должны быть имя пункта и три числа "
                                           "(градусы, минуты, секунды)"
                                         : "в строке расстояния должно быть одно число",
                                   line, file);
            }
            if (angle) {
                const std::size_t n = words.size();
                if (const auto fault = angleRangeFault(words[n - 3], words[n - 2], words[n - 1],
                                                       SixtySeconds::AcceptedAsRounded)) {
                    return lineRefusal("угол", fileLine, *fault, line, file);
                }
            }
        }
        // The names end in the catalogue (the orientation points are looked
        // up there, the stations appended to it): it must hold them.
        const std::size_t nameWords = orientation ? words.size() : angle ? words.size() - 3 : 0;
        if (nameWords == 0) {
            continue;
        }
        const std::string_view name(
            words.front().data(),
            static_cast<std::size_t>(words[nameWords - 1].data() - words.front().data()) +
                words[nameWords - 1].size());
        if (nameWords > 1 || !CatalogueHoldsName(name)) {
            return lineRefusal("структуру", fileLine, invalidNameMessage(name), line, file);
        }
        // The start point's and the end point's angle lines are no station's
        // (`place` now counts this line from 1).
        const bool startLine = layout.start == StartKind::Oriented && place == 2;
        const bool endLine = (layout.end == EndKind::Oriented && place == layout.lineCount() - 1) ||
                             (layout.end == EndKind::Closed && place == layout.lineCount());
        const bool station = angle && !startLine && !endLine;
        if (auto refusal = names.add(name, station, fileLine, line, file)) {
            return refusal;
        }
    }
    return std::nullopt;
}

}  // namespace pelgor

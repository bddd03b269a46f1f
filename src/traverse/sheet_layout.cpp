#include "traverse/sheet_layout.hpp"

#include <algorithm>
#include <vector>

#include "traverse/hanging_leg.hpp"

namespace pelgor {

namespace {

std::size_t startLines(StartKind start) {
    return start == StartKind::Oriented ? 3 : 2;  // [orientation point,] start point, distance
}

std::size_t endLines(EndKind end) {
    return end == EndKind::Oriented ? 2 : 1;  // end point [with its angle, orientation point]
}

// The blank-separated words of a line, up to `most` + 1 of them.
std::vector<std::string_view> wordsOf(std::string_view line, std::size_t most) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (words.size() <= most) {
        at = line.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos) {
            break;
        }
        const std::size_t end = std::min(line.find_first_of(" \t\r\n", at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

}  // namespace

bool takesNoStation(const SheetLayout& layout) {
    return layout.start == StartKind::Oriented;
}

bool hangsOneLeg(const SheetLayout& layout) {
    return layout.stationCount == 0 && layout.start == StartKind::Oriented &&
           layout.end == EndKind::Coordinates;
}

std::size_t SheetLayout::lineCount() const {
    return startLines(start) + 2 * stationCount + endLines(end);
}

LineKind SheetLayout::kindOfLine(std::size_t index) const {
    if (end == EndKind::Closed && index + 1 == lineCount()) {
        return LineKind::Angle;
    }
    if (index == 0 || index + 1 == lineCount()) {
        return LineKind::Name;
    }
    // Angle and distance lines alternate from the second line, which is the
    // start point's angle line when the start is oriented.
    const bool oddPlace = index % 2 == 1;
    return oddPlace == (start == StartKind::Oriented) ? LineKind::Angle : LineKind::Distance;
}

LastLine lastLineOf(std::string_view second, std::string_view last) {
    const auto start = wordsOf(second, 4);
    const auto end = wordsOf(last, 4);
    return start.size() == 4 && end.size() == 4 && start.front() == end.front()
               ? LastLine::AngleAtStart
               : LastLine::Other;
}

std::optional<SheetLayout> sheetLayoutOf(std::span<const LineShape> lines, SingleLeg singleLeg,
                                         LastLine last) {
    if (lines.size() < 3) {
        return std::nullopt;
    }
    SheetLayout layout;
    layout.start = lines[1] == LineShape::OneNumber ? StartKind::Coordinates : StartKind::Oriented;
    layout.end =
        lines[lines.size() - 2] == LineShape::OneNumber ? EndKind::Coordinates : EndKind::Oriented;
    if (last == LastLine::AngleAtStart && layout.start == StartKind::Oriented &&
        layout.end == EndKind::Coordinates) {
        layout.end = EndKind::Closed;
    }
    const std::size_t fixed = startLines(layout.start) + endLines(layout.end);
    if (lines.size() < fixed || (lines.size() - fixed) % 2 != 0) {
        return std::nullopt;
    }
    layout.stationCount = (lines.size() - fixed) / 2;
    if (layout.end == EndKind::Closed && layout.stationCount == 0) {
        return std::nullopt;  // a leg there and back is no polygon
    }
    if (layout.stationCount == 0 && singleLeg == SingleLeg::Refused && !takesNoStation(layout)) {
        return std::nullopt;  // one leg between known points is no traverse
    }
    return layout;
}

std::string sheetStructureMessage(std::size_t nonEmptyLines) {
    return "Проверить структуру: в файле Thdat.txt непустых строк " +
           std::to_string(nonEmptyLines) +
           ", а должно быть 2k + 5 (k — число точек хода, k ≥ 0): пункт 1исх; пункт 2исх с "
           "углом; расстояние; для каждой точки хода строка угла и строка расстояния; пункт "
           "3исх с углом; пункт 4исх. Принимаются также ходы с k ≥ 1: без пункта 4исх — "
           "2k + 4 строк, последние две — расстояние и пункт 3исх (по координатам, или новый "
           "пункт висячего хода; висячий ход из одной линии, k = 0 — 4 строки: пункт 1исх, "
           "пункт 2исх с углом, расстояние, новый пункт); без пункта 1исх — 2k + 4 строк, первые "
           "две — пункт 2исх и "
           "расстояние; без обоих — 2k + 3 строк, от пункта 2исх с расстоянием до расстояния "
           "и пункта 3исх; замкнутый ход, k ≥ 1 — 2k + 4 строк, последняя — пункт 2исх с "
           "углом полигона";
}

}  // namespace pelgor

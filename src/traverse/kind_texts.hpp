#pragma once

#include <string>
#include <string_view>

namespace pelgor {

// The words every front end and file uses for the kinds of traverse that
// lack an orientation point or a known end point, in one place.

// The question before a traverse whose end point the catalogue lacks is
// computed as an open one; pelgor-cli answers it with --open.
inline constexpr std::string_view OpenEndQuestionTitle = "Висячий ход";
inline std::string openEndQuestion(std::string_view endName) {
    return "Пункт " + std::string(endName) +
           " не найден в каталоге. Вычислить ход как висячий (без контроля)?";
}

// What pelgor-cli adds to the missing end point of a traverse that could be
// computed as an open one: the option that does so.
inline std::string openEndOptionHint(std::string_view endName) {
    return "Если пункт " + std::string(endName) +
           " новый, ход вычисляется как висячий (без контроля): повторите команду с --open";
}

// The listing's lines where an orientation point the kind lacks would stand.
inline constexpr std::string_view NoStartOrientationLine =
    "          нет ориентирного пункта в начале хода";
inline constexpr std::string_view NoEndOrientationLine =
    "          нет ориентирного пункта в конце хода";
// Under the start point of a start by coordinates only: where its first
// direction comes from.
inline constexpr std::string_view CarriedBackLine =
    "          дирекционные углы перенесены от ориентирного пункта в конце хода";
inline constexpr std::string_view TurnedOntoChordLine =
    "          ход повернут вокруг начального пункта на угол";
// After the name of the end point of an open end, where the control block
// of the end stands.
inline constexpr std::string_view OpenEndPointText = "  новый пункт: висячий ход, без контроля";

// Why the summary has no angular misclosure, or no misclosure at all.
inline std::string noAngularMisclosureText(bool startOriented, bool endOriented) {
    const std::string_view where = startOriented ? "в конце хода"
                                   : endOriented ? "в начале хода"
                                                 : "ни в начале, ни в конце хода";
    return "Угловая невязка не вычисляется: нет ориентирного пункта " + std::string(where);
}
inline std::string noAngularMisclosureLine(bool startOriented, bool endOriented) {
    return "          " + noAngularMisclosureText(startOriented, endOriented);
}
inline constexpr std::string_view NoCheckLine =
    "          Висячий ход: невязок нет, ход не контролируется, поправок нет";

// The chord of a traverse by coordinates only: walked against catalogue.
inline constexpr std::string_view ChordLineStart = "          замыкающая: по ходу";
inline constexpr std::string_view ChordLineCatalogue = " м, по каталогу";
inline constexpr std::string_view ChordLineRatio = " м, отношение";

// Under the column header of a sheet of right angles: which angles it holds.
inline constexpr std::string_view RightAnglesNote =
    "          углы правые по ходу (в вычислении левый угол = 360 - правый)";
// Before the summary of a closed traverse: its polygon's angle sums.
inline constexpr std::string_view PolygonLineStart = "          замкнутый ход: N =";
inline constexpr std::string_view PolygonMeasuredText = ", сумма углов =";
inline std::string polygonTheoreticalText(bool interior) {
    return interior ? ", 180(N-2) =" : ", 180(N+2) =";
}
inline constexpr std::string_view PolygonMisclosureText = ", fb =";

// The kind of traverse and what checks it, in words, where a view names it
// (the sketch's legend); nothing for the kind oriented at both ends.
inline std::string_view kindDescription(bool startOriented, bool endOriented, bool openEnd,
                                        bool closed = false) {
    if (closed) {
        return "Замкнутый ход: контроль — сумма углов полигона и координаты начального пункта";
    }
    if (openEnd) {
        return "Висячий ход: ориентирован в начале, конечный пункт новый — ход не контролируется";
    }
    if (startOriented && endOriented) {
        return {};
    }
    if (startOriented) {
        return "Ход ориентирован только в начале: контроль — координаты конечного пункта";
    }
    if (endOriented) {
        return "Ход ориентирован только в конце: контроль — координаты конечного пункта";
    }
    return "Ход без ориентирных пунктов, повернут по замыкающей: контроль — только ее длина";
}

// What the blunder finding of a kind cannot find, and why.
inline constexpr std::string_view NoAngleBlunderText =
    "грубую ошибку в угле найти нельзя: для этого нужны ориентирные пункты в начале и в конце хода";
inline constexpr std::string_view NoLinearMisclosureText =
    "Линейной невязки нет: ход висячий, конечный пункт новый";
inline constexpr std::string_view NoBlunderFoundOpenText =
    "Грубые ошибки в висячем ходе не обнаруживаются: ход не контролируется";
inline constexpr std::string_view NoLineBlunderOnChordText =
    "Линию с грубой ошибкой не найти: ход повернут на направление замыкающей, невязка остается "
    "только вдоль нее";

// The guard of "Точки ТТ в ob.cat" before the stations of an open traverse
// go into the catalogue.
inline constexpr std::string_view OpenEndToCatalogueQuestion =
    "Ход висячий: конечный пункт новый, ход не контролируется. Добавить пункты хода в каталог?";

}  // namespace pelgor

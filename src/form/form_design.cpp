/*
 * Holds the main window's design as constant tables and answers lookups in them. formDesign hands
 * out the whole table for building a window, designOf finds one row, tabOrder gives the keyboard
 * order and listingPlacement the two positions of Memo3 and Label6. The tables are constexpr, so
 * the spans, references and texts handed out stay valid for the whole run. A control that takes
 * the focus is described twice, by its row in the design and by its place in the tab order, and
 * the two are kept in step by hand.
 */
#include "form/form_design.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "traverse/tolerances.hpp"

namespace pelgor {

namespace {

using enum Control;
// Short names for the kinds and the alignment that several rows repeat; CloseButton, CheckBox and
// Panel occur once and are written out in full.
constexpr auto B = ControlKind::Button;
constexpr auto E = ControlKind::Edit;
constexpr auto L = ControlKind::Label;
constexpr auto M = ControlKind::Memo;
constexpr auto Right = Alignment::Right;

// The status strip ends at the client area's bottom edge: 619 - 26 puts its top at 593.
constexpr int StatusTop = ClientHeight - StatusPanelHeight;

// Rows are positional: control, kind, {left, top, width, height}, text, then enabled, maxLength
// and alignment, which may be left off from the right. To reach a later field the ones before it
// must be written: Edit2 spells out true and 0 (enabled, no length limit) just to get to Right.
// The kind decides what a control is, not its name: Label16 is an Edit here. Rows are grouped by
// their place on the screen, so a row's index is not the enum value: row 0 is Label1, while
// Control 0 is Button1.
constexpr std::array Design = {
    // Titles and column lines.
    ControlDesign{Label1, L, {75, 0, 0, 15}, "Каталог координат исходных пунктов"},
    ControlDesign{Label2, L, {307, 0, 0, 15}, "Ведомость линейно-угловых измерений"},
    ControlDesign{Label3, L, {780, 0, 0, 15}, "Вычисление координат точек теодолитного хода"},
    ControlDesign{Label4,
                  L,
                  {18, 36, 0, 15},
                  "      Имя       |          X, м      |       Y, м           |       H, м"},
    ControlDesign{Label5, L, {301, 36, 0, 15}, "        Имя     |ГУ (Град Мин Сек)| S гор., м|"},
    ControlDesign{
        Label6,
        L,
        {526, 36, 789, 15},
        "        Имя      |  ГУ(ГГММСС)  |  dU,сек.  |  ДирУ(ГГММСС)   |    S гор., м    |"
        "        dX, м        |        dY, м        |          X, м        |"
        "           Y, м            |      H, м        |"},
    ControlDesign{Label7, L, {12, 568, 0, 15}, "Pelgor_r  v 6.0"},
    ControlDesign{Label8,
                  L,
                  {18, 456, 0, 15},
                  "Имя       |          X, м      |       Y, м           |   H, м"},
    ControlDesign{Label19, L, {648, 534, 0, 15}, "Стобар-5   Pelgor_r   v 6.0"},
    ControlDesign{Label29, L, {320, 488, 0, 15}, "Редактирование файла Pelgor.dat"},
    ControlDesign{Label30, L, {310, 524, 0, 15}, "Допуски: mb, сек <="},
    ControlDesign{Label31, L, {353, 544, 0, 15}, "fабс., м <="},
    ControlDesign{Label32, L, {364, 568, 0, 15}, "f(отн.), 1:"},

    // Panes.
    ControlDesign{Memo1, M, {1, 50, 307, 382}, ""},
    ControlDesign{Memo2, M, {312, 50, 215, 154}, ""},
    ControlDesign{Memo3, M, {528, 50, 779, 500}, ""},

    // Commands, with the form's own enabled state.
    ControlDesign{Button10, B, {0, 12, 65, 25}, "TEST"},
    ControlDesign{Button1, B, {67, 18, 233, 19}, "Читать из файла obcat.txt"},
    ControlDesign{Button2, B, {305, 18, 206, 19}, "Читать из файла Thdat.txt"},
    ControlDesign{Button3, B, {524, 18, 692, 19}, "ВЫЧИСЛИТЬ в файл Pelgor.txt"},
    ControlDesign{BitBtn1, ControlKind::CloseButton, {1224, 8, 75, 25}, "Выход"},
    ControlDesign{Button7, B, {5, 440, 267, 19}, "Упорядочить файл obcat.txt"},
    ControlDesign{Button4, B, {5, 496, 267, 25}, "Добавить точку в файл obcat.txt", false},
    ControlDesign{Button5, B, {2, 534, 218, 25}, "Удалить точку из файла obcat.txt :", false},
    ControlDesign{Button8, B, {312, 208, 206, 19}, "Упорядочить файл Thdat.txt"},
    ControlDesign{Button19, B, {312, 240, 206, 15}, "Создать файл Thdat.txt"},
    ControlDesign{Button13, B, {309, 342, 206, 15}, "Записать отмыкание вThdat.txt", false},
    ControlDesign{Button14, B, {309, 408, 206, 15}, "Добавить i-ю точку в Thdat.txt", false},
    ControlDesign{Button15, B, {312, 470, 206, 15}, "Записать примыкание в Thdat.txt", false},
    ControlDesign{Button16, B, {312, 502, 90, 15}, "Правка: РАЗР", false},
    ControlDesign{Button17, B, {419, 504, 90, 15}, "Правка: ЗАПР", false},
    ControlDesign{Button11, B, {768, 510, 368, 16}, "Записать данные авторизации в форму отчета"},
    ControlDesign{Button9, B, {522, 558, 162, 25}, "Авторизация проекта: kzm", false},
    ControlDesign{
        Button6, B, {690, 552, 282, 19}, "Сформировать отчет для печати в файл Thlst.txt", false},
    ControlDesign{Button12, B, {972, 552, 195, 19}, "То же, в файл  Pelgor.doc", false},
    ControlDesign{Button18, B, {1170, 558, 108, 25}, "Точки ТТ в ob.cat", false},

    // Adding and deleting a catalogue point.
    ControlDesign{Edit1, E, {2, 474, 64, 23}, "", true, 8},
    ControlDesign{Edit2, E, {66, 474, 68, 23}, "", true, 0, Right},
    ControlDesign{Edit3, E, {138, 474, 74, 23}, "", true, 0, Right},
    ControlDesign{Edit4, E, {213, 474, 56, 23}, "", true, 0, Right},
    ControlDesign{Edit5, E, {224, 534, 55, 23}, "", true, 8},

    // Tolerances.
    ControlDesign{Edit24, E, {426, 520, 36, 23}, DefaultAngularFactorText},
    ControlDesign{Edit26, E, {426, 544, 44, 23}, DefaultAbsoluteToleranceText},
    ControlDesign{Edit25, E, {426, 568, 44, 23}, DefaultRelativeToleranceText},

    // New-sheet entry panel.
    ControlDesign{Label21, L, {350, 255, 177, 15}, "|   Имя   |ГУ(ГГГММСС)| Sгор., м|"},
    ControlDesign{Label22, L, {312, 274, 45, 15}, "Исх.1-й:"},
    ControlDesign{Edit14, E, {360, 270, 58, 23}, "pp2222", false},
    // The new sheet's first line says its angles are right angles.
    ControlDesign{CheckBox1, ControlKind::CheckBox, {424, 272, 98, 19}, "углы правые", false},
    ControlDesign{Label23, L, {309, 295, 48, 15}, "Исх. 2-й:"},
    ControlDesign{Edit15, E, {360, 292, 58, 23}, "pp1111", false},
    ControlDesign{Edit16, E, {419, 292, 60, 23}, "56 25 48", false},
    ControlDesign{Label24, L, {312, 324, 144, 15}, "Гор. расс. на 1-ю точку ТХ"},
    ControlDesign{Edit17, E, {457, 318, 65, 23}, "125.122", false},
    ControlDesign{Label25, L, {312, 360, 51, 15}, "i-я точка:"},
    ControlDesign{Edit18, E, {360, 358, 58, 23}, "T1", false},
    ControlDesign{Edit19, E, {419, 358, 60, 23}, "232 31 48", false},
    ControlDesign{Label26, L, {312, 384, 140, 15}, "Гор. расс. на i+1 точку ТХ"},
    ControlDesign{Edit20, E, {457, 384, 65, 23}, "68.781", false},
    ControlDesign{Label27, L, {312, 425, 48, 15}, "Исх. 3-й:"},
    ControlDesign{Edit21, E, {360, 425, 58, 23}, "pp5555", false},
    ControlDesign{Edit22, E, {419, 424, 60, 23}, "219 53 24", false},
    ControlDesign{Label28, L, {310, 448, 48, 15}, "Исх. 4-й:"},
    ControlDesign{Edit23, E, {360, 448, 58, 23}, "pp4444", false},

    // Report header panel (lies under Memo3 in the listing layout).
    ControlDesign{Label9, L, {936, 36, 71, 15}, "ВЕДОМОСТЬ"},
    ControlDesign{
        Label10, L, {828, 48, 325, 15}, "вычисления координат точек отдельного теодолитного хода"},
    ControlDesign{Label11, L, {684, 66, 43, 15}, "Объект:"},
    ControlDesign{
        Edit6,
        E,
        {730, 66, 540, 23},
        "Многоэтажный многоквартирный жилой дом с подземной автопарковкой и аквапарком"},
    ControlDesign{Label12, L, {604, 90, 132, 15}, "Расположение объекта:"},
    ControlDesign{Edit7, E, {730, 90, 540, 23}, "по ул. Водная в Советском районе г. Челябинска"},
    ControlDesign{Label13, L, {676, 114, 53, 15}, "Заказчик:"},
    ControlDesign{Edit8, E, {730, 114, 540, 23}, "ООО Строители"},
    ControlDesign{Label14, L, {666, 138, 64, 15}, "Подрядчик:"},
    ControlDesign{Edit9, E, {730, 138, 540, 23}, "ИП Образцов Н.Н."},
    ControlDesign{Label15, L, {680, 162, 50, 15}, "Договор:"},
    ControlDesign{Edit10, E, {730, 162, 246, 23}, "Договор № 359/20 от 30 января 2026 г."},
    // The instrument's caption is a field the surveyor types the model into;
    // its initial text is the caption the form was drawn with, whole in view.
    ControlDesign{Label16, E, {979, 162, 189, 23}, "Прибор: Leica TCR 405 Pover, s/n"},
    ControlDesign{Edit11, E, {1170, 162, 101, 23}, "635246, 2008 г.в."},
    ControlDesign{Label20, L, {536, 184, 111, 15}, "Система координат:"},
    ControlDesign{Edit27, E, {648, 184, 224, 23}, "МСК 74-2"},
    ControlDesign{Label33, L, {880, 184, 86, 15}, "Система высот:"},
    ControlDesign{Edit28, E, {960, 183, 311, 23}, "Балтийская 1977 г."},
    ControlDesign{Label17, L, {780, 462, 60, 15}, "Вычислил:"},
    ControlDesign{Edit12, E, {1026, 462, 110, 23}, "_____________"},
    ControlDesign{Label18, L, {780, 486, 59, 15}, "Проверил:"},
    ControlDesign{Edit13, E, {1026, 486, 110, 23}, "Н.Н. Образцов"},

    // Status line: Label34 fills Panel1, docked at the bottom.
    ControlDesign{Panel1, ControlKind::Panel, {0, StatusTop, ClientWidth, StatusPanelHeight}, ""},
    ControlDesign{
        Label34, L, {0, StatusTop, ClientWidth, StatusPanelHeight}, "Рабочий каталог: (не выбран)"},
};

// Compares only the number of rows with the enum's 87. A control added to the list without a row
// stops the build; a row repeated in place of another passes here and shows up when designOf looks
// for the missing control.
static_assert(Design.size() == ControlCount, "every control of the form is designed once");

// Holds 53 of the 87 controls. Panel1 and the labels are left out, except Label16, which is an
// entry field and stands between Edit10 and Edit11 as it does on the screen. The tolerances run
// Edit24, Edit26, Edit25 because that is their order from top to bottom, at 520, 544 and 568. The
// size check above does not cover this list, so a new control that takes input needs a line here
// too.
constexpr std::array TabOrder = {
    Button1,
    Button2,
    Button3,
    Memo1,
    Memo2,
    Button4,
    Button5,
    Button6,
    Button7,
    Button8,
    Button9,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    Edit6,
    Edit7,
    Edit8,
    Edit9,
    Edit10,
    Label16,
    Edit11,
    Edit12,
    Edit13,
    Button10,
    Button11,
    Button12,
    // The sheet-entry panel, top to bottom.
    Edit14,
    CheckBox1,
    Edit15,
    Edit16,
    Edit17,
    Button13,
    Edit18,
    Edit19,
    Edit20,
    Button14,
    Edit21,
    Edit22,
    Edit23,
    Button15,
    Button16,
    Button17,
    // Tolerances, then the rest.
    Edit24,
    Edit26,
    Edit25,
    Button18,
    Button19,
    Edit27,
    Edit28,
    Memo3,
    BitBtn1,
};

}  // namespace

// Listing repeats the design table's own values for Memo3 and Label6. Header fits the listing
// between the report fields: Label6 at 205 with its height of 15 ends at 220, where the memo
// starts, and the memo ends at 220 + 240 = 460, just above Label17 at 462. Moving those rows in
// the table means changing these numbers too.
ListingPlacement listingPlacement(ListingLayout layout) {
    return layout == ListingLayout::Listing ? ListingPlacement{50, 500, 36}
                                            : ListingPlacement{220, 240, 205};
}

// A view of the static table, without a copy; rows come in the table's order, not the enum's.
std::span<const ControlDesign> formDesign() {
    return Design;
}

// Searches row by row because the table is not indexed by the enum value. The reference points
// into the static table, so it outlives the call.
const ControlDesign& designOf(Control control) {
    const auto it = std::find_if(Design.begin(), Design.end(), [control](const ControlDesign& d) {
        return d.control == control;
    });
    // With the row count right, this is reached when a repeated row has displaced another
    // control's, or for a value outside the enum.
    if (it == Design.end()) {
        throw std::logic_error("control missing from the form design");
    }
    return *it;
}

std::span<const Control> tabOrder() {
    return TabOrder;
}

}  // namespace pelgor

#include "sheet/sheet_entry.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/angle_range.hpp"
#include "files/file_names.hpp"
#include "files/normalization_text.hpp"
#include "sheet/control_groups.hpp"
#include "traverse/angle_side.hpp"

namespace pelgor {

namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view DistanceIndent = "                    ";  // 20 blanks
constexpr std::string_view AngleGap = "  ";

// The distance line of a field: 20 blanks, the text, a line break.
std::string distanceLine(const Window& window, Control field) {
    return std::string(DistanceIndent).append(window.text(field)).append(LineBreak);
}

// A point with its angle: the name field, `gap`, the angle field.
std::string angleLine(const Window& window, Control name, std::string_view gap, Control angle) {
    return window.text(name).append(gap).append(window.text(angle));
}

// Adds the lines at the end of the sheet; the whole new sheet replaces the
// old one in one step, so a failed write leaves the sheet as it was.
std::string appendToSheet(MainForm& form, std::string_view lines) {
    const auto path = form.file(SheetFile);
    std::string sheet = files::readBytes(path);
    sheet.append(lines);
    files::writeBytes(path, sheet, files::AtLink::Follow);
    return sheet;
}

// The names typed must be ones the catalogue can hold (the sheet's
// normalization would refuse them otherwise); the first that is not is
// refused before the sheet is written.
bool namesHeld(MainForm& form, std::initializer_list<Control> fields) {
    for (Control field : fields) {
        const std::string name(trimmed(form.window.text(field)));
        if (!name.empty() && !CatalogueHoldsName(name)) {
            form.window.inform(invalidNameMessage(name));
            return false;
        }
    }
    return true;
}

void showSheet(MainForm& form, std::string_view sheet) {
    form.window.setPaneLines(Control::Memo2, PaneText::fromText(std::string(sheet)));
}

// Refuses an angle field out of range, naming the field by its caption; the
// file is left as it was and the focus goes to the field.
bool angleInRange(MainForm& form, Control field, std::string_view caption) {
    const std::string typed = form.window.text(field);
    const auto fault = typedAngleFault(typed);
    if (!fault) {
        return true;
    }
    form.window.inform("Угол \"" + std::string(trimmed(typed)) + "\" в поле \"" +
                       std::string(caption) + "\": " + *fault +
                       ".\nВведите градусы, минуты и секунды через пробел, например 232 31 48");
    form.window.focus(field);
    return false;
}

// The line of the sheet on which `name` already stands (as a control point's
// or a station's name, cut as the normal layout cuts it), or 0.
std::size_t lineNaming(std::string_view sheet, std::string_view name) {
    const std::string_view wanted = cutToBytes(trimmed(name), NameFieldBytes);
    const std::vector<std::string> lines = splitLines(sheet);
    // A sheet of right angles begins with the line that says so.
    const std::size_t first = !lines.empty() && isRightAnglesLine(lines.front()) ? 1 : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        // Its first point line names a point alone; then angle and distance
        // lines take turns.
        std::string_view line = trimmed(lines[i]);
        if (const std::size_t place = i - first; place > 0) {
            if (place % 2 == 0) {
                continue;  // a distance line
            }
            for (int word = 0; word < 3 && !line.empty(); ++word) {
                const std::size_t blank = line.find_last_of(" \t");
                line = trimmed(line.substr(0, blank == std::string_view::npos ? 0 : blank));
            }
        }
        if (!wanted.empty() && cutToBytes(line, NameFieldBytes) == wanted) {
            return i + 1;
        }
    }
    return 0;
}

}  // namespace

CommandResult createSheet(MainForm& form) {
    const auto path = form.file(SheetFile);
    if (files::exists(path) &&
        !form.window.ask("Создание нового файла Thdat.txt",
                         "В каталоге уже есть файл Thdat.txt Перезаписать?")) {
        return CommandResult::Stopped;
    }
    files::writeBytes(path, "", files::AtLink::Follow);
    setEnabled(form.window,
               {Control::Edit14, Control::CheckBox1, Control::Edit15, Control::Edit16,
                Control::Edit17, Control::Button13},
               true);
    setSheetReadersEnabled(form.window, false);
    return CommandResult::Completed;
}

CommandResult writeSheetStart(MainForm& form) {
    if (!namesHeld(form, {Control::Edit14, Control::Edit15}) ||
        !angleInRange(form, Control::Edit16, "Исх. 2-й")) {
        return CommandResult::Stopped;
    }
    const Window& window = form.window;
    // A sheet of right angles says so on its first line.
    const std::string side = window.isChecked(Control::CheckBox1)
                                 ? std::string(RightAnglesLine) + std::string(LineBreak)
                                 : std::string();
    const std::string sheet = side + window.text(Control::Edit14) + std::string(LineBreak) +
                              angleLine(window, Control::Edit15, AngleGap, Control::Edit16) +
                              std::string(LineBreak) + distanceLine(window, Control::Edit17);
    files::writeBytes(form.file(SheetFile), sheet, files::AtLink::Follow);
    setEnabled(form.window,
               {Control::Edit14, Control::CheckBox1, Control::Edit15, Control::Edit16,
                Control::Edit17, Control::Button13, Control::Button19},
               false);
    setEnabled(form.window, {Control::Edit18, Control::Edit19, Control::Edit20, Control::Button14},
               true);
    showSheet(form, sheet);
    return CommandResult::Completed;
}

CommandResult addSheetStation(MainForm& form) {
    if (!namesHeld(form, {Control::Edit18}) || !angleInRange(form, Control::Edit19, "i-я точка")) {
        return CommandResult::Stopped;
    }
    Window& window = form.window;
    const std::string name = window.text(Control::Edit18);
    if (const std::size_t line = lineNaming(files::readBytes(form.file(SheetFile)), name)) {
        window.inform("Имя \"" + std::string(trimmed(name)) +
                      "\" в поле \"i-я точка\" уже есть в " + "строке " + std::to_string(line) +
                      " файла Thdat.txt, а имя точки хода в ведомости не повторяется.\n"
                      "Введите другое имя точки");
        window.focus(Control::Edit18);
        return CommandResult::Stopped;
    }
    const std::string sheet =
        appendToSheet(form, angleLine(window, Control::Edit18, " ", Control::Edit19) +
                                std::string(LineBreak) + distanceLine(window, Control::Edit20));
    showSheet(form, sheet);
    // A reminder for the user only; it is not a line of the file.
    form.window.addPaneLine(Control::Memo2,
                            "Продолжаем заполнять таблицу данными на точки хода, далее переходим "
                            "к заполнению и записи примыкания");
    setEnabled(form.window, {Control::Button15, Control::Edit21, Control::Edit22, Control::Edit23},
               true);
    // Ready for the next station: a second Enter must not add this one again.
    for (Control field : {Control::Edit18, Control::Edit19, Control::Edit20}) {
        window.setText(field, "");
    }
    window.focus(Control::Edit18);
    return CommandResult::Completed;
}

CommandResult writeSheetEnd(MainForm& form) {
    if (!namesHeld(form, {Control::Edit21, Control::Edit23}) ||
        !angleInRange(form, Control::Edit22, "Исх. 3-й")) {
        return CommandResult::Stopped;
    }
    const Window& window = form.window;
    const std::string sheet =
        appendToSheet(form, angleLine(window, Control::Edit21, AngleGap, Control::Edit22) +
                                std::string(LineBreak) + window.text(Control::Edit23));
    showSheet(form, sheet);
    setEnabled(form.window,
               {Control::Edit21, Control::Edit22, Control::Edit23, Control::Button15,
                Control::Button14, Control::Edit18, Control::Edit19, Control::Edit20},
               false);
    setSheetReadersEnabled(form.window, true);
    form.window.setEnabled(Control::Button16, true);
    return CommandResult::Completed;
}

}  // namespace pelgor

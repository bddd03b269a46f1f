#include "catalogue/point_addition.hpp"

#include <string>
#include <string_view>

#include "catalogue/catalogue_text.hpp"
#include "core/file_system.hpp"
#include "core/point_line.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "files/input_encoding.hpp"
#include "files/normalization_text.hpp"
#include "form/entry_number.hpp"
#include "input_file_commands/catalogue_normalization.hpp"

namespace pelgor {

namespace {

// A word that stands on the first line only of a catalogue that was read
// before the user normalized it.
constexpr std::string_view ReminderMarker = "ПЛУЗ";

void remindOfFirstSteps(MainForm& form) {
    const std::vector<std::string> pane = form.window.paneLines(Control::Memo1);
    // An empty pane holds no marker.
    if (!pane.empty() && trimmed(pane.front()) == ReminderMarker) {
        form.window.inform(
            "Для начала работы с программой необходимо выполнить \"Читать из файла Obcat.txt\" "
            "и \"Упорядочить файл Obcat.txt\"");
    }
}

bool everyFieldFilled(const Window& window) {
    for (Control field : {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4}) {
        if (trimmed(window.text(field)).empty()) {
            return false;
        }
    }
    return true;
}

// The duplicate check: the first 8 bytes of every point line,
// trimmed, compared byte for byte.
bool holdsPointNamed(std::string_view catalogue, std::string_view name) {
    LineCursor cursor(catalogue);
    std::string_view line;
    cursor.next(line);
    // A point in the count line's place is a point too, named by its first
    // word as the normalization will store it.
    if (isPointLine(line)) {
        const std::string_view first = trimmed(line);
        if (pointName(first.substr(0, first.find_first_of(" \t"))) == name) {
            return true;
        }
    }
    while (cursor.next(line)) {
        if (trimmed(line.substr(0, NameFieldBytes)) == name) {
            return true;
        }
    }
    return false;
}

CommandResult createCatalogue(MainForm& form, const std::string& pointLineText) {
    form.window.inform("В каталоге нет файла Obcat.txt, будет создан новый");
    const std::string catalogue = "   1\r\n" + pointLineText + "\r\n";
    files::writeBytes(form.file(CatalogueFile), catalogue, files::AtLink::Follow);
    showCatalogueText(form, catalogue);
    form.window.addPaneLine(Control::Memo1, "- Всего пунктов: 1");
    return CommandResult::Completed;
}

}  // namespace

CommandResult addPoint(MainForm& form) {
    remindOfFirstSteps(form);
    if (!everyFieldFilled(form.window)) {
        form.window.inform("Чтобы добавить точку, необходимо ввести данные в поля Имя X Y Z");
        return CommandResult::Stopped;
    }
    const std::string name(trimmed(form.window.text(Control::Edit1)));
    // Checked before any file is touched: a line break, ";" or "/" in the
    // catalogue would stop every later normalization.
    if (!IsValidPointName(name) || firstLineNotUtf8(name)) {
        form.window.inform(invalidNameMessage(name));
        return CommandResult::Stopped;
    }
    // The catalogue keeps 8 bytes of a name: a longer Cyrillic name is
    // stored shorter, and the duplicate check looks at what is stored.
    const std::string stored(pointName(name));
    const double x = readEntryNumber(form.window, Control::Edit2, "X, м", "593951.78");
    const double y = readEntryNumber(form.window, Control::Edit3, "Y, м", "2325309.07");
    const double h = readEntryNumber(form.window, Control::Edit4, "H, м", "205.321");
    const std::string line = pointLine(name, x, y, h);

    const auto path = form.file(CatalogueFile);
    if (!files::exists(path)) {
        return createCatalogue(form, line);
    }
    std::string catalogue = files::readBytes(path);
    // Checked whole before the line is appended: a catalogue the
    // normalization would refuse is left as it is.
    if (const auto refusal = catalogueRefusal(catalogue)) {
        form.window.inform(*refusal);
        return CommandResult::Stopped;
    }
    if (holdsPointNamed(catalogue, stored)) {
        form.window.inform("В файле Obcat.txt уже есть точка с именем: " + stored);
        return CommandResult::Stopped;
    }
    if (stored != name) {
        form.window.inform("Имя пункта \"" + name +
                           "\" длиннее 8 байт и будет записано в каталог как \"" + stored + "\"");
    }
    // The count line stays as it is: the normalization recounts it.
    appendCatalogueLines(catalogue, line + "\r\n");
    files::writeBytes(path, catalogue, files::AtLink::Follow);
    showCatalogueText(form, catalogue);
    return form.click(Control::Button7);
}

}  // namespace pelgor

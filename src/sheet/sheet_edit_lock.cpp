/*
 * Opens the sheet file for editing in a pane and later writes the pane back over it. The two
 * commands form a pair: unlocking enables Button17 and takes the sheet readers away, and saving
 * reverses both. In each one the file access comes before the changes to the controls, so an
 * exception from it leaves them as they were.
 */
#include "sheet/sheet_edit_lock.hpp"

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "sheet/control_groups.hpp"

namespace pelgor {

CommandResult unlockSheet(MainForm& form) {
    const auto path = form.file(SheetFile);
    // The question is asked only for an existing file; without one control goes straight to the
    // read below.
    if (files::exists(path) &&
        !form.window.ask("Открываем доступ к редактированию Ведомости линейно-угловых измерений",
                         "ВНИМАНИЕ! Открываем доступ к редактированию Ведомости линейно-угловых "
                         "измерений")) {
        return CommandResult::Stopped;
    }
    form.window.setPaneLines(Control::Memo2, PaneText::fromText(files::readBytes(path)));
    form.window.setPaneReadOnly(Control::Memo2, false);
    setSheetReadersEnabled(form.window, false);
    form.window.inform(
        "Доступ к редактированию Ведомости линейно-угловых измерений открыт. Выполните "
        "необходимые изменения, строго придерживаясь структуры записей, и завершите "
        "редактирование нажатием кнопки Правка: ЗАПР");
    form.window.setEnabled(Control::Button17, true);
    form.window.setEnabled(Control::Button16, false);
    return CommandResult::Completed;
}

CommandResult saveEditedSheet(MainForm& form) {
    files::writeLines(form.file(SheetFile), form.window.paneLines(Control::Memo2),
                      files::AtLink::Follow);
    form.window.setEnabled(Control::Button17, false);
    form.window.setPaneReadOnly(Control::Memo2, true);
    setSheetReadersEnabled(form.window, true);
    return CommandResult::Completed;
}

}  // namespace pelgor

#include "input_file_commands/input_file_display.hpp"

#include <filesystem>
#include <string>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "form/working_directory.hpp"

namespace pelgor {

namespace {

struct InputFile {
    Control button;
    Control pane;
    std::string_view fileName;
    std::string_view missingMessage;
};

// The steps both read commands share. Returns Stopped when the user cancelled
// the picker or the file is missing.
CommandResult showInputFile(MainForm& form, const InputFile& input) {
    std::string chosen;
    if (form.session.WorkingDirectory.empty()) {
        chosen = PickInputFile(form);
        if (chosen.empty()) {
            return CommandResult::Stopped;
        }
        ApplyWorkingDirectory(form, chosen);
    }
    form.window.focus(input.button);

    if (!chosen.empty() && std::filesystem::path(chosen).filename() != input.fileName) {
        form.window.setPaneLines(input.pane, PaneText::fromText(files::readBytes(chosen)));
        return CommandResult::Completed;
    }
    const auto path = form.file(input.fileName);
    if (!files::exists(path)) {
        form.window.inform(std::string(input.missingMessage));
        return CommandResult::Stopped;
    }
    form.window.setPaneLines(input.pane, PaneText::fromText(files::readBytes(path)));
    return CommandResult::Completed;
}

}  // namespace

CommandResult showCatalogueFile(MainForm& form) {
    return showInputFile(
        form, {Control::Button1, Control::Memo1, CatalogueFile, "В каталоге нет файла Obcat.txt"});
}

CommandResult showSheetFile(MainForm& form) {
    const CommandResult result = showInputFile(
        form, {Control::Button2, Control::Memo2, SheetFile, "В каталоге нет файла  Thdat.txt"});
    // Only a cancelled picker (no folder yet) leaves the edit lock alone.
    if (!form.session.WorkingDirectory.empty()) {
        form.window.setEnabled(Control::Button16, false);
    }
    return result;
}

}  // namespace pelgor

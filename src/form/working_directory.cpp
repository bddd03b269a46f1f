#include "form/working_directory.hpp"

#include <filesystem>
#include <system_error>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"

namespace pelgor {

namespace {

constexpr char Separator = '/';

std::filesystem::path currentFolder() {
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

// Makes the folder the process's current directory, so that the dialogs
// start there. As on the original platform, a failure is not reported: the
// commands address their files through the session's path.
void enterFolder(const std::string& folder) {
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

std::string withoutTrailingSeparator(std::string folder) {
    while (folder.size() > 1 && folder.back() == Separator) {
        folder.pop_back();
    }
    return folder;
}

}  // namespace

std::string PickInputFile(MainForm& form) {
    FileDialogRequest request{
        "Откройте файл",
        currentFolder(),
        {{"Текстовые файлы (*.txt;*.bak)", {"*.txt", "*.bak"}}, {"Все файлы (*.*)", {"*"}}},
    };
    const auto chosen = form.window.pickFile(request);
    return chosen ? chosen->string() : std::string();
}

namespace {

// A computation of another folder is not this folder's.
void setWorkingDirectory(MainForm& form, std::string folder) {
    if (folder != form.session.WorkingDirectory) {
        form.session.LastComputation.reset();
    }
    form.session.WorkingDirectory = std::move(folder);
}

}  // namespace

bool PickWorkingDirectory(MainForm& form) {
    const auto chosen =
        form.window.pickFolder({"Выберите или создайте рабочий каталог", currentFolder()});
    if (!chosen || trimmed(chosen->string()).empty()) {
        return false;
    }
    setWorkingDirectory(form, withoutTrailingSeparator(chosen->string()));
    enterFolder(form.session.WorkingDirectory);
    return true;
}

std::string folderOfPath(const std::string& path) {
    const auto last = path.rfind(Separator);
    if (last == std::string::npos) {
        return currentFolder().string();  // a bare file name lies in the current folder
    }
    return withoutTrailingSeparator(path.substr(0, last + 1));
}

std::string workingDirectoryMessage(const std::string& folder,
                                    const std::vector<std::string>& entries) {
    std::string list;
    for (std::string_view suffix : {".txt", ".bak"}) {
        for (const auto& name : entries) {
            if (endsWith(name, suffix)) {
                list += name + "\n";
            }
        }
    }
    if (list.empty()) {
        list = "(в каталоге нет файлов *.txt и *.bak)";
    }
    return "Рабочий каталог сеанса:\n" + folder + "\n\n" + list;
}

void ApplyWorkingDirectory(MainForm& form, const std::string& path) {
    setWorkingDirectory(form, folderOfPath(path));
    enterFolder(form.session.WorkingDirectory);
    form.window.setText(Control::Label34, "Рабочий каталог: " + form.session.WorkingDirectory);

    std::vector<std::string> entries;
    try {
        entries = files::folderEntries(form.session.WorkingDirectory);
    } catch (const IoError&) {
        // An unreadable folder lists no files, as the message then says.
    }
    form.window.inform(workingDirectoryMessage(form.session.WorkingDirectory, entries));
    EnableSessionCommands(form);
    form.lockWorkingDirectory();  // a command that chose the folder writes there next
}

void EnableSessionCommands(MainForm& form) {
    for (Control control : {Control::Button3, Control::Button7, Control::Button8, Control::Button11,
                            Control::Button19}) {
        form.window.setEnabled(control, true);
    }
}

}  // namespace pelgor

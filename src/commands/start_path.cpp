#include "commands/start_path.hpp"

#include <string>
#include <system_error>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "form/working_directory.hpp"
#include "gsi_import/gsi_import_command.hpp"
#include "raw/raw_format.hpp"

namespace pelgor {

namespace {

constexpr auto WhatNext =
    "Выберите рабочий каталог кнопкой «Читать из файла obcat.txt» или «Читать из файла "
    "Thdat.txt»";

// The name as the pickers give it: absolute, its folder as the system
// reaches it (links and ".." followed), its own name kept.
std::filesystem::path pickedPath(const std::filesystem::path& given) {
    const auto absolute = std::filesystem::absolute(given);
    std::error_code error;
    const auto folder = std::filesystem::canonical(absolute.parent_path(), error);
    return error ? absolute.lexically_normal() : folder / absolute.filename();
}

}  // namespace

CommandResult openStartPath(MainForm& form, const std::filesystem::path& given) {
    std::error_code error;
    const auto status = std::filesystem::status(given, error);
    if (std::filesystem::is_directory(status)) {
        const auto folder = std::filesystem::canonical(given, error);
        // A path inside the folder, so that the folder itself results.
        ApplyWorkingDirectory(form, ((error ? given : folder) / "*.*").string());
        return CommandResult::Completed;
    }
    if (!std::filesystem::is_regular_file(status)) {
        // Appended piece by piece: GCC 12 sees a false overlap in the chain of
        // operator+ here in a Release build (-Wrestrict).
        std::string message;
        if (std::filesystem::exists(status)) {
            message.append("\"").append(given.string());
            message.append("\" не папка и не файл: программа открывает папку или файл");
        } else {
            message.append("Не найдены папка или файл \"").append(given.string());
            message.append("\", названные при запуске");
        }
        form.window.inform(message.append("\n").append(WhatNext));
        return CommandResult::Stopped;
    }
    const std::filesystem::path file = pickedPath(given);
    ApplyWorkingDirectory(form, file.string());
    const std::string name = file.filename().string();
    if (rawFormatOf(files::readStart(file, RawFormatHeadBytes), name)) {
        return importRawInto(form, file);  // the import tells the format by the content
    }
    if (name == CatalogueFile) {
        return form.click(Control::Button1);
    }
    if (name == SheetFile) {
        return form.click(Control::Button2);
    }
    return CommandResult::Completed;
}

}  // namespace pelgor

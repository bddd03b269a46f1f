#include "reports/word_report.hpp"

#include <string_view>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "reports/report_input.hpp"

namespace pelgor {

namespace {

constexpr std::string_view WordInstructions[] = {
    "",
    "           ---------------------------------------                 ",
    "",
    "      В рабочей папке откройте в Word файл Pelgor.txt.doc",
    "      Кодировку текста оставьте по умолчанию",
    "      В Разметка страницы установите Ориентация / Альбомная",
    "      или выделите весь текст и установите высоту шрифта 6.5",
    "      Сохраните файл в версии Word, принятой по умолчанию на вашем ПК",
    "      или просто скопируйте текст в файл вашего отчета",
    "      по инженерно-геодезическим работам.",
};

}  // namespace

CommandResult handOverToWord(MainForm& form) {
    if (!ReportInputPresent(form)) {
        form.window.setEnabled(Control::Button12, false);
        return CommandResult::Stopped;
    }
    const auto report = form.file(ListingFile);
    try {
        files::copy(report, form.file(WordReportFile));
    } catch (const IoError& error) {
        throw IoError(std::string(error.what()) + "\nОтчет для печати остался в файле \"" +
                      report.string() + "\"");
    }
    files::remove(report);
    for (std::string_view row : WordInstructions) {
        form.window.addPaneLine(Control::Memo3, std::string(row));
    }
    return CommandResult::Completed;
}

}  // namespace pelgor

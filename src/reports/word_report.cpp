/*
 * Hands the finished printable report over as a file for a word processor. The first line of the
 * listing file decides whether it holds a report at all; only then is it copied, removed and
 * followed by the instructions in the pane. The order protects the report: each refusal comes
 * before any file is touched, and the source is removed only after the copy has returned.
 */
#include "reports/word_report.hpp"

#include <filesystem>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "reports/report_input.hpp"
#include "reports/report_layout.hpp"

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

// Gives an empty string for a file without lines. The result owns its text because `line` is only
// a view and `bytes` ends with this function.
std::string firstLineOf(const std::filesystem::path& file) {
    const std::string bytes = files::readBytes(file);
    LineCursor lines(bytes);
    std::string_view line;
    return lines.next(line) ? std::string(line) : std::string();
}

}  // namespace

CommandResult handOverToWord(MainForm& form) {
    if (!ReportInputPresent(form)) {
        form.window.setEnabled(Control::Button12, false);
        return CommandResult::Stopped;
    }
    const auto report = form.file(ListingFile);
    // Only a printable report is handed over: a computation listing in its
    // place stays where it is.
    if (firstLineOf(report) != reportFirstLine()) {
        form.window.inform("Сначала выполните \"Сформировать отчет для печати в файл Thlst.txt\"");
        return CommandResult::Stopped;
    }
    try {
        files::copy(report, form.file(WordReportFile));
    } catch (const IoError& error) {
        // Throwing again skips the removal and the instructions below, and keeping the type lets
        // handlers of IoError still catch it.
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

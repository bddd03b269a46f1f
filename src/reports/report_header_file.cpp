#include "reports/report_header_file.hpp"

#include <string>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/input_encoding.hpp"

namespace pelgor {

namespace {

struct HeaderField {
    Control field;
    std::string_view name;
};

constexpr HeaderField HeaderFields[] = {
    {Control::Edit6, "Объект"},
    {Control::Edit7, "Расположение объекта"},
    {Control::Edit8, "Заказчик"},
    {Control::Edit9, "Подрядчик"},
    {Control::Edit10, "Договор"},
    {Control::Label16, "Прибор"},
    {Control::Edit11, "Заводской номер прибора"},
    {Control::Edit27, "Система координат"},
    {Control::Edit28, "Система высот"},
    {Control::Edit12, "Вычислил"},
    {Control::Edit13, "Проверил"},
};

constexpr std::string_view NameEnd = ": ";

// One line per field: a line break typed into a field would split it.
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

}  // namespace

void saveReportHeaderFile(const Window& window, const std::filesystem::path& folder) {
    std::string text;
    for (const HeaderField& header : HeaderFields) {
        text.append(header.name).append(NameEnd);
        text.append(oneLine(window.text(header.field))).append("\r\n");
    }
    files::writeBytes(folder / ReportHeaderFile, text);
}

void loadReportHeaderFile(Window& window, const std::filesystem::path& folder) {
    const auto path = folder / ReportHeaderFile;
    if (folder.empty() || !files::exists(path)) {
        return;
    }
    std::string text;
    try {
        text = files::readBytes(path);
    } catch (const IoError&) {
        return;  // the fields keep what they hold
    }
    for (const std::string& line : splitLines(text)) {
        if (firstLineNotUtf8(line)) {
            continue;
        }
        const std::size_t end = line.find(NameEnd);
        if (end == std::string::npos) {
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, end);
        for (const HeaderField& header : HeaderFields) {
            if (header.name == name) {
                window.setText(header.field, line.substr(end + NameEnd.size()));
            }
        }
    }
}

}  // namespace pelgor

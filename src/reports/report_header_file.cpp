#include "reports/report_header_file.hpp"

#include <cstdint>
#include <string>
#include <system_error>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/input_encoding.hpp"

namespace pelgor {

namespace {

constexpr std::string_view NameEnd = ": ";

// No header reaches this: a few short fields. A larger file is another
// kind of file and is not read into the header.
constexpr std::uintmax_t MaxHeaderFileBytes = 64 * 1024;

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

void saveReportHeaderFile(const ReportHeader& header, const std::filesystem::path& folder) {
    std::string text;
    for (const HeaderItem item : headerItems()) {
        text.append(headerItemName(item)).append(NameEnd);
        text.append(oneLine(header[item])).append("\r\n");
    }
    files::writeBytes(folder / ReportHeaderFile, text);
}

std::optional<std::string> loadReportHeaderFile(ReportHeader& header,
                                                const std::filesystem::path& folder) {
    const auto path = folder / ReportHeaderFile;
    if (folder.empty() || !files::exists(path)) {
        return std::nullopt;
    }
    std::error_code unknown;
    if (const auto size = std::filesystem::file_size(path, unknown);
        !unknown && size > MaxHeaderFileBytes) {
        return "Файл " + std::string(ReportHeaderFile) + " (" + std::to_string(size) +
               " байт) не прочитан: шапка отчета не бывает больше " +
               std::to_string(MaxHeaderFileBytes / 1024) + " КБ";
    }
    std::string text;
    try {
        text = files::readBytes(path);
    } catch (const IoError&) {
        return std::nullopt;  // the header keeps what it holds
    }
    std::optional<std::string> warning;
    std::size_t number = 0;
    for (const std::string& line : splitLines(text)) {
        ++number;
        if (firstLineNotUtf8(line)) {
            if (!warning) {
                warning = "Файл " + std::string(ReportHeaderFile) + ", строка " +
                          std::to_string(number) +
                          ": текст не в кодировке UTF-8; такие строки не взяты в шапку отчета";
            }
            continue;
        }
        const std::size_t end = line.find(NameEnd);
        if (end == std::string::npos) {
            continue;
        }
        const std::string_view name = std::string_view(line).substr(0, end);
        for (const HeaderItem item : headerItems()) {
            if (headerItemName(item) == name) {
                header[item] = line.substr(end + NameEnd.size());
            }
        }
    }
    return warning;
}

void saveReportHeaderFile(const Window& window, const std::filesystem::path& folder) {
    saveReportHeaderFile(reportHeaderOf(window), folder);
}

void loadReportHeaderFile(Window& window, const std::filesystem::path& folder) {
    ReportHeader header = reportHeaderOf(window);
    const auto warning = loadReportHeaderFile(header, folder);
    showReportHeader(window, header);
    if (warning) {
        window.inform(*warning);
    }
}

}  // namespace pelgor

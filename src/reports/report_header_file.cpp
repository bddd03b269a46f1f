#include "reports/report_header_file.hpp"

#include <string>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/text.hpp"
#include "files/input_encoding.hpp"

namespace pelgor {

namespace {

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

void saveReportHeaderFile(const ReportHeader& header, const std::filesystem::path& folder) {
    std::string text;
    for (const HeaderItem item : headerItems()) {
        text.append(headerItemName(item)).append(NameEnd);
        text.append(oneLine(header[item])).append("\r\n");
    }
    files::writeBytes(folder / ReportHeaderFile, text);
}

void loadReportHeaderFile(ReportHeader& header, const std::filesystem::path& folder) {
    const auto path = folder / ReportHeaderFile;
    if (folder.empty() || !files::exists(path)) {
        return;
    }
    std::string text;
    try {
        text = files::readBytes(path);
    } catch (const IoError&) {
        return;  // the header keeps what it holds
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
        for (const HeaderItem item : headerItems()) {
            if (headerItemName(item) == name) {
                header[item] = line.substr(end + NameEnd.size());
            }
        }
    }
}

void saveReportHeaderFile(const Window& window, const std::filesystem::path& folder) {
    saveReportHeaderFile(reportHeaderOf(window), folder);
}

void loadReportHeaderFile(Window& window, const std::filesystem::path& folder) {
    ReportHeader header = reportHeaderOf(window);
    loadReportHeaderFile(header, folder);
    showReportHeader(window, header);
}

}  // namespace pelgor

#include "support/pdf_text.hpp"

#include <cstdio>
#include <sstream>

namespace pelgor::testing {

std::string outputOf(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return output;
    }
    char buffer[4096];
    std::size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, read);
    }
    ::pclose(pipe);
    return output;
}

std::string pdfText(const std::filesystem::path& pdf) {
    return outputOf("pdftotext -layout '" + pdf.string() + "' -");
}

std::vector<std::string> pagesOf(const std::string& text) {
    std::vector<std::string> pages;
    std::string::size_type start = 0;
    for (auto feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', start)) {
        pages.push_back(text.substr(start, feed - start));
        start = feed + 1;
    }
    return pages;
}

std::vector<std::string> pdfPageSizes(const std::filesystem::path& pdf) {
    std::istringstream info(outputOf("pdfinfo -f 1 -l 100000 '" + pdf.string() + "'"));
    std::vector<std::string> sizes;
    const std::string label = " size:";
    for (std::string line; std::getline(info, line);) {
        const auto at = line.find(label);
        if (line.starts_with("Page ") && at != std::string::npos) {
            const auto start = line.find_first_not_of(' ', at + label.size());
            sizes.push_back(start == std::string::npos ? "" : line.substr(start));
        }
    }
    return sizes;
}

}  // namespace pelgor::testing

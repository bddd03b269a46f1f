#include "support/pdf_text.hpp"

#include <cstdio>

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

}  // namespace pelgor::testing

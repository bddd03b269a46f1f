#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pelgor::testing {

// What a program wrote to its standard output.
std::string outputOf(const std::string& command);

// A PDF's text as poppler's pdftotext lays it out, pages ended by form feeds.
std::string pdfText(const std::filesystem::path& pdf);

// The pages of pdftotext's output (each ends with a form feed).
std::vector<std::string> pagesOf(const std::string& text);

// The size of each page as poppler's pdfinfo gives it: "842 x 595 pts (A4)".
std::vector<std::string> pdfPageSizes(const std::filesystem::path& pdf);

}  // namespace pelgor::testing

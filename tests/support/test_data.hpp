#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace pelgor::testing {

// A fixture file of tests/data, by its path below that folder.
inline std::filesystem::path testData(std::string_view relative) {
    return std::filesystem::path(PELGOR_TEST_DATA) / relative;
}

inline std::string readTestData(std::string_view relative) {
    std::ifstream in(testData(relative), std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace pelgor::testing

#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "network/traverse_system.hpp"

namespace pelgor {

// Reads a system from a working folder: every point of its catalogue
// "Obcat.txt" and each named sheet, typed or in the normal layout, read in
// memory (no file is rewritten). A sheet must be a file of the folder itself,
// named once. Refused with a message naming the file and line; a file that
// cannot be read throws IoError.
std::variant<TraverseSystem, SystemRefusal> readSystemFolder(
    const std::filesystem::path& folder, const std::vector<std::string>& sheets);

}  // namespace pelgor

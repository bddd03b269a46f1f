#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "network/traverse_system.hpp"

namespace pelgor {

// One sheet of a system from its bytes, as readSystemFolder reads it: UTF-8
// only, any line end, the lines the sheet's normalization would refuse
// refused naming `name` and the line. A number no double holds throws
// IoError.
std::variant<SystemSheet, SystemRefusal> readSystemSheet(std::string bytes,
                                                         const std::string& name);

// Reads a system from a working folder: every point of its catalogue
// "Obcat.txt" and each named sheet, typed or in the normal layout, read in
// memory (no file is rewritten). The points a system put into the catalogue
// that are new points of these sheets again are left out of it. A sheet
// must be a file of the folder itself, named once. Refused with a message
// naming the file and line; a file that cannot be read throws IoError.
std::variant<TraverseSystem, SystemRefusal> readSystemFolder(
    const std::filesystem::path& folder, const std::vector<std::string>& sheets);

}  // namespace pelgor

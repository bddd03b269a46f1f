#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "traverse/traverse.hpp"

namespace pelgor {

// Reads a sheet in the normal layout with `stationCount` stations (none when
// the count is not positive): the traverse with every observation and the
// names of its four control points, whose coordinates are left to the
// catalogue. The structure is not checked: it is the normalization's job. A
// number that cannot be read throws IoError naming the file and the line.
Traverse readSheet(const std::filesystem::path& sheetFile, std::int32_t stationCount);

// The same from the sheet's bytes; `fileName` names it in errors.
Traverse readSheet(std::string bytes, std::string fileName, std::int32_t stationCount);

}  // namespace pelgor

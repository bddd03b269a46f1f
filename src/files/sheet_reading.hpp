#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "traverse/sheet_layout.hpp"
#include "traverse/traverse.hpp"

namespace pelgor {

// Reads a sheet in the normal layout `layout`: the traverse of its kind with
// every observation (right angles turned into left ones) and the names of
// its control points, whose coordinates are left to the catalogue. The
// structure is not checked: it is the normalization's job. A number that
// cannot be read throws IoError naming the file and the line.
Traverse readSheet(const std::filesystem::path& sheetFile, const SheetLayout& layout);
Traverse readSheet(std::string bytes, std::string fileName, const SheetLayout& layout);

// The same for a sheet oriented at both ends with `stationCount` stations
// (none when the count is not positive).
Traverse readSheet(const std::filesystem::path& sheetFile, std::int32_t stationCount);
Traverse readSheet(std::string bytes, std::string fileName, std::int32_t stationCount);

// What a sheet line shows on its own, for the layout rule.
LineShape lineShapeOf(std::string_view line);

// Which angles a sheet holds: right angles when its first non-empty line is
// the marker RightAnglesLine, left angles otherwise.
AngleSide sheetAngleSide(std::string_view bytes);

// The layout of a sheet's non-empty lines, the marker of right angles left
// out: the one rule applied to their shapes and to the last line.
std::optional<SheetLayout> layoutOfLines(std::span<const std::string_view> lines,
                                         SingleLeg singleLeg = SingleLeg::Refused);

// The layout of a sheet in the normal layout (no empty line); nothing when
// its lines fit no kind.
std::optional<SheetLayout> layoutOfNormalSheet(std::string_view bytes);

}  // namespace pelgor

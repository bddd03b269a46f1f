#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "network/traverse_system.hpp"

namespace pelgor {

// The record kept beside the catalogue of the points a system put into it
// ("Точки в каталог"): a line per point, its name, a tab and the sheet it
// stands in (nothing for a nodal point). The catalogue's own layout has no
// room for where a point came from.
inline constexpr std::string_view SystemPointRecordFile = "Obcat_net.txt";

// Point name to its sheet; empty when the folder keeps no record.
using SystemPointRecord = std::map<std::string, std::string>;

SystemPointRecord readSystemPointRecord(const std::filesystem::path& folder);
std::string systemPointRecordText(const SystemPointRecord& record);

// Takes out of the system's catalogue the recorded points that are new
// points of its sheets again: a station of a sheet, or an end of two sheets
// or more (a nodal point). They are computed anew, not held fixed.
void dropRecordedPoints(TraverseSystem& system, const SystemPointRecord& record);

}  // namespace pelgor

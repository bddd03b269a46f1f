#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pelgor {

// A measured horizontal angle as the sheet holds it.
struct MeasuredAngle {
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};

struct SheetStation {
    std::string name;  // the 8-byte field as it stands, leading blanks included
    MeasuredAngle angle;
    double distance = 0;  // to the next station, or from the last to the third control point
};

// A measurement sheet as the computation reads it.
struct Sheet {
    std::string startOrientation;  // 1st control point (trimmed)
    std::string start;             // 2nd control point (trimmed)
    MeasuredAngle startAngle;
    double firstDistance = 0;  // from the 2nd control point to the first station
    std::vector<SheetStation> stations;
    std::string end;  // 3rd control point (trimmed)
    MeasuredAngle endAngle;
    std::string endOrientation;  // 4th control point (trimmed)
};

// Reads a sheet in the normal layout with `stationCount` stations (none when
// the count is not positive). The structure is not checked: it is the
// normalization's job. A number that cannot be read throws IoError naming
// the file and the line.
Sheet readSheet(const std::filesystem::path& sheetFile, std::int32_t stationCount);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/sheet_reading.hpp"

namespace pelgor {

struct NamedPoint {
    std::string name;  // trimmed
    double x = 0;      // northing, metres
    double y = 0;      // easting, metres
    double h = 0;
};

// A traverse as the computation left it in a folder: the normalized sheet,
// the four control points from the catalogue and the adjusted stations of
// the result file.
struct TraverseRecord {
    Sheet sheet;
    NamedPoint startOrientation;
    NamedPoint start;
    NamedPoint end;
    NamedPoint endOrientation;
    std::vector<NamedPoint> stations;  // in traverse order
};

// The stations of a result file ("Pelgor.txt"). Throws IoError for a file
// that is missing or a line that cannot be read.
std::vector<NamedPoint> readResultStations(const std::filesystem::path& resultFile);

// Rebuilds the traverse from the catalogue, the sheet and the result file of
// `folder`. Throws IoError naming what is missing or unreadable.
TraverseRecord readTraverseRecord(const std::filesystem::path& folder);

}  // namespace pelgor

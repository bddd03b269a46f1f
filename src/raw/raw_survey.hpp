#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelgor::raw {

// The circle position of a reading: face I (circle left), face II (right).
enum class Face { Left, Right };

// One reading to one target as the instrument recorded it. Angles in decimal
// degrees in [0, 360), lengths in metres; what was not recorded is empty.
struct Reading {
    std::string target;
    std::size_t line = 0;  // the file's line, from 1
    // As recorded; a make that does not record it leaves it empty and the
    // reduction takes a zenith angle above 180° as face II.
    std::optional<Face> face;
    std::optional<double> horizontal;  // horizontal circle (Hz)
    std::optional<double> zenith;      // vertical circle as a zenith angle (V)
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance;
    std::optional<double> targetHeight;  // v
};

struct StationCoordinates {
    std::optional<double> easting, northing, height;
};

// The instrument set up over one station, with every reading taken there in
// file order. A station may be occupied more than once in a file.
struct Setup {
    std::string station;
    std::size_t line = 0;
    std::optional<double> instrumentHeight;  // i
    StationCoordinates coordinates;
    std::vector<Reading> readings;
};

// Everything a raw file holds for the field book, whatever its make.
struct Survey {
    std::string format;         // as messages name it: "GSI", "RW5", "SDR", …
    std::vector<Setup> setups;  // in file order
    // Readings recorded before the first setup (a free station's sights, a
    // resection, points shot before the station was named): no station
    // they were taken from, so no traverse can use them.
    std::size_t readingsBeforeFirstSetup = 0;
    std::size_t firstLineBeforeSetup = 0;  // the first of them; 0 with none
};

}  // namespace pelgor::raw

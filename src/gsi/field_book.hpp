#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelgor::gsi {

// One measurement block: the readings to one target, as recorded. Angles in
// decimal degrees in [0, 360), lengths in metres.
struct Reading {
    std::string target;
    std::size_t line = 0;
    std::optional<double> horizontal;  // the horizontal circle (word 21)
    std::optional<double> zenith;      // the vertical circle, zenith angle (22)
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance;
    std::optional<double> targetHeight;
};

// How the instrument marked the start of a setup.
enum class SetupMarking {
    CodeBlock,    // a code block (41) naming the station in its word 42
    StationData,  // a block with the station's coordinates (84–86) or instrument height (88)
};

struct StationCoordinates {
    std::optional<double> easting, northing, height;  // words 84, 85, 86
};

// The instrument set up over one station, with every reading taken there.
struct Setup {
    std::string station;
    std::size_t line = 0;
    SetupMarking marking = SetupMarking::CodeBlock;
    std::optional<double> instrumentHeight;
    StationCoordinates coordinates;
    std::vector<Reading> readings;
};

// The setups of a GSI file in file order. Words the field book does not use
// are skipped, and so are blocks that hold nothing it uses. Refuses
// (GsiRefusal) a line that is not GSI, a word it cannot read, a reading
// before the first setup, a block without the point name it needs, and a
// slope distance without the zenith angle that reduces it.
std::vector<Setup> readFieldBook(std::string_view gsiText);

}  // namespace pelgor::gsi

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "raw/raw_format.hpp"

namespace pelgor::raw {

// What the content of a file says it is.
struct Detection {
    std::optional<RawFormat> format;  // nothing: no format the readers know
    // The first line that holds more than blanks, cut to a readable length,
    // for telling the user what the file looks like; empty for an empty file.
    std::string firstLine;
};

// Decides by the first line that holds more than blanks (a byte-order mark
// dropped): a GSI word ("*110001+…", "410001+…", "84..10+…"), an SDR
// header ("00NM"), an M5 line ("For M5"), or a comma-separated record by its
// type: RW5 (a note "--", JB, MO, OC, BK, …) or Nikon RAW (CO, ST, F1, …);
// a side shot (SS) is RW5 when its second field starts with a field header
// ("SS,OP1,…") and Nikon RAW when it is a bare value ("SS,12,…").
Detection detectFormat(std::string_view text);

}  // namespace pelgor::raw

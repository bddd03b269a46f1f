#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace pelgor {

struct CataloguePoint {
    double x = 0;  // northing, metres
    double y = 0;  // easting, metres
    double h = 0;  // height, metres
};

// Looks a point up by name in a catalogue in the normal layout: line 1 is
// skipped; on every further line the first 8 bytes, trimmed, are the name
// and three numbers follow. The first line whose name equals `name` byte for
// byte wins; records after it are never read. Nothing when no line matches.
// A number that cannot be read before the match throws IoError naming the
// file and the line.
std::optional<CataloguePoint> lookUpPoint(const std::filesystem::path& catalogue,
                                          std::string_view name);

// The message the computation shows for a name missing from the catalogue.
std::string pointNotFoundMessage(std::string_view name);

}  // namespace pelgor

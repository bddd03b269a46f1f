#pragma once

#include <cstdint>
#include <string>

namespace pelgor {

// The values that live for one run of the program. Nothing here is saved.
struct Session {
    // The chosen folder without a trailing separator; empty until chosen.
    std::string WorkingDirectory;
    // "kzm" once a computation has run.
    std::string AuthorizationMarker;
    // Traverse stations counted by the last sheet normalization.
    std::int32_t StationCount = 0;
};

}  // namespace pelgor

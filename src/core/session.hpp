#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pelgor {

// The values that live for one run of the program. Nothing here is saved.
// The marker the computation leaves for the report commands.
inline constexpr std::string_view ComputedMarker = "kzm";

struct Session {
    // The chosen folder without a trailing separator; empty until chosen.
    std::string WorkingDirectory;
    // "kzm" once a computation has run.
    std::string AuthorizationMarker;
    // Traverse stations counted by the last sheet normalization.
    std::int32_t StationCount = 0;
};

}  // namespace pelgor

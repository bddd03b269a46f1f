#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/stop.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

struct DiagnosisRequest {
    std::filesystem::path folder;
    Tolerances tolerances;  // what the misclosures are judged by
    bool openEnd = false;   // an end point the catalogue lacks is an open end (--open)
};

// The blunder finding of the folder's traverse as text (both misclosures
// against their tolerances, the likely wrong angle or line), then the
// least-squares adjustment's weakest station and blunder group, or why it
// cannot be adjusted; or the stop that kept the traverse from being read.
OrStop<std::vector<std::string>> diagnoseTraverse(const DiagnosisRequest& request);

}  // namespace pelgor

#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "network/traverse_system.hpp"

namespace pelgor::testing {

// One folder of the reference systems: its catalogue and sheets read into
// values, and its expected.json.
struct ReferenceSystemData {
    TraverseSystem system;
    nlohmann::json expected;
};

ReferenceSystemData loadReferenceSystem(const std::string& folder);

}  // namespace pelgor::testing

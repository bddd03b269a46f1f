#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/traverse_system.hpp"
#include "traverse/least_squares.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// What the adjustment of a system of traverses is asked for.
struct NetworkRequest {
    std::filesystem::path folder;     // the working folder: catalogue, sheets, results
    std::vector<std::string> sheets;  // sheet files of the folder
    AdjustmentWeights weights;
    Tolerances tolerances;
    bool classic = false;  // Pelgor_net.txt with the classic method's coordinates
    bool csv = false;      // Pelgor_net.csv
    bool dxf = false;      // Pelgor_net.dxf
    std::optional<std::filesystem::path> json;
};

struct NetworkResult {
    std::vector<std::filesystem::path> written;  // in the order written
    // Said to the user beside the files: why the classic coordinates were
    // asked for but could not be given.
    std::optional<std::string> notice;
};

using NetworkOutcome = std::variant<NetworkResult, SystemRefusal>;

// Reads the system, adjusts it both ways and writes its files through the
// file layer; the caller holds the folder's lock. A refusal writes nothing.
NetworkOutcome adjustNetwork(const NetworkRequest& request);

}  // namespace pelgor

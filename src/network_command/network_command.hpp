#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/traverse_system.hpp"
#include "network_command/network_computation.hpp"
#include "traverse/least_squares.hpp"
#include "traverse/tolerances.hpp"

namespace pelgor {

// What the adjustment of a system of traverses is asked for.
struct NetworkRequest {
    std::filesystem::path folder;     // the working folder: catalogue, sheets, results
    std::vector<std::string> sheets;  // sheet files of the folder
    AdjustmentWeights weights;
    Tolerances tolerances;
    bool results = true;   // Pelgor_net.txt and Thlst_net.txt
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
    // The names the catalogue lacks, taken as new points (see
    // newPointsNotice); empty when there are none.
    std::string newPoints;
};

using NetworkOutcome = std::variant<NetworkResult, SystemRefusal>;

using NetworkComputationOutcome = std::variant<NetworkComputation, SystemRefusal>;

// Reads the system from the request's folder and sheets and adjusts it both
// ways with its weights and tolerances; nothing is written.
NetworkComputationOutcome computeNetwork(const NetworkRequest& request);

// Writes the files the request asks for from a computation of it through
// the file layer; the caller holds the folder's lock.
NetworkResult writeNetworkFiles(const NetworkComputation& computation,
                                const NetworkRequest& request);

// Reads the system, adjusts it both ways and writes its files through the
// file layer; the caller holds the folder's lock. A refusal writes nothing.
NetworkOutcome adjustNetwork(const NetworkRequest& request);

}  // namespace pelgor

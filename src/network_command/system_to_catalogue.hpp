#pragma once

#include <string>
#include <vector>

#include "network_command/network_computation.hpp"

namespace pelgor {

// The new points of a computed system for the catalogue: their lines as
// "Pelgor_net.txt" holds them (without its count line), and the question to
// ask before they go in when a sheet is out of tolerance by the classic
// method (empty when none is, or the method does not apply).
struct SystemPointsForCatalogue {
    std::vector<std::string> lines;
    // For each line: the sheet the point stands in, nothing for a nodal point.
    std::vector<std::string> sheets;
    std::string question;
};

SystemPointsForCatalogue systemPointsForCatalogue(const NetworkComputation& computation,
                                                  bool classic);

}  // namespace pelgor

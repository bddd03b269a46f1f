#pragma once

#include <string>
#include <vector>

#include "network_command/network_computation.hpp"

namespace pelgor {

inline constexpr std::string_view NetworkListingFile = "Thlst_net.txt";

// The listing of a system, Russian, fixed columns, lines ended by CR LF: the
// sheets and nodal points, the classic method's figures (or why it does not
// apply), and the rigorous adjustment's m0 and its test, points with their
// sigmas and ellipses, observations with v, r and w, the weakest point and
// the blunder finding.
std::string networkListing(const NetworkComputation& computation);

// The words the listing and the window share.
// An angle in decimal degrees as "ddd mm ss.s" in fixed columns, 60″ carried
// into the minutes.
std::string degreesText(double degrees);
// What m0's χ² test says of the measurements and their weights.
std::string m0TestText(const SystemAdjustment& adjustment);
// The weakest point and the blunder finding of the rigorous adjustment.
std::vector<std::string> networkFindingLines(const NetworkComputation& computation);

}  // namespace pelgor

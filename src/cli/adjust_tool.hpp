#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace pelgor {

// pelgor-cli adjust DIR [--sigma-angle S] [--sigma-distance A] [--sigma-ppm B]
// [--angular S] [--abs M] [--rel N] [--json FILE]: the least-squares
// adjustment of the traverse in DIR, run like compute (normalizations
// first), into "Pelgor_mnk.txt" and, when asked, a JSON file. The weights
// not given come from the tolerances.
int runAdjustTool(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& messages);

}  // namespace pelgor

#pragma once

#include <span>
#include <string>

#include "traverse/traverse.hpp"
#include "traverse/traverse_walk.hpp"

namespace pelgor {

// The bytes of "Pelgor.txt" for the adjusted walk of a traverse: the count of
// new points right-aligned in 10, then each one's point line: the stations,
// and the end point of an open traverse. H is each one's of `heights` (in
// that order), or 0 for all when there are none.
std::string resultFileText(const Traverse& traverse, const Walk& adjustment,
                           std::span<const double> heights = {});

}  // namespace pelgor

#pragma once

#include <string>

#include "traverse/traverse.hpp"
#include "traverse/traverse_walk.hpp"

namespace pelgor {

// The bytes of "Pelgor.txt" for the adjusted walk of a traverse: the count of
// stations right-aligned in 10, then each station's point line with H 0.
std::string resultFileText(const Traverse& traverse, const Walk& adjustment);

}  // namespace pelgor

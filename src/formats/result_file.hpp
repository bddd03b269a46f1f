#pragma once

#include <string>

#include "traverse/traverse.hpp"
#include "traverse/traverse_walk.hpp"

namespace pelgor {

// The bytes of "Pelgor.txt" for the adjusted walk of a traverse: the count of
// new points right-aligned in 10, then each one's point line with H 0: the
// stations, and the end point of an open traverse.
std::string resultFileText(const Traverse& traverse, const Walk& adjustment);

}  // namespace pelgor

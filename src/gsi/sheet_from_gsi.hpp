#pragma once

#include <string>

#include "gsi/traverse_chain.hpp"

namespace pelgor::gsi {

// The measurement sheet of the traverse in its normal layout, every line
// ended by CR LF: angles to 0.1″, legs to the millimetre. An end with an
// orientation point gives a name line and an angle line; an end given by
// coordinates only gives the point's name line beside its leg's distance.
std::string sheetText(const GsiTraverse& traverse);

}  // namespace pelgor::gsi

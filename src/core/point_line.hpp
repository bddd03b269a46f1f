#pragma once

#include <string>
#include <string_view>

namespace pelgor {

// A point as the result file and the catalogue maintenance write it: the
// name right-aligned in 8 bytes, then X and Y with three decimals in 14
// characters each and H with three decimals in 10, nothing in between but
// the padding. A number as wide as its field or wider widens it and keeps one
// blank in front.
std::string pointLine(std::string_view name, double x, double y, double h);

}  // namespace pelgor

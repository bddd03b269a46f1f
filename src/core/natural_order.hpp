#pragma once

#include <string_view>

namespace pelgor {

// Names in the order a person expects: runs of digits compare by their
// value ("Thdat_9" before "Thdat_10"), everything else byte by byte; of two
// equal values the one with fewer leading zeros comes first.
bool naturalLess(std::string_view a, std::string_view b);

}  // namespace pelgor

#pragma once

#include <optional>
#include <string>

#include "traverse/least_squares.hpp"

namespace pelgor {

// Why the weights cannot be used, naming the quantity and its range;
// nothing when they can.
std::optional<std::string> weightsFault(const AdjustmentWeights& weights);

// Why a leg's sigma (mm) from the weights cannot be used, as the end of a
// sentence about the leg ("равна 0 мм, а должна быть больше 0").
std::optional<std::string> legSigmaFault(double sigma);

}  // namespace pelgor

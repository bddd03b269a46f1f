#pragma once

#include <filesystem>

#include "traverse/compass_rule.hpp"

namespace pelgor {

// The traverse of `folder` computed from its sheet and catalogue as they
// stand, through the same stages as the computation, writing no file. Both
// files must be in their normal layouts, as a computation leaves them.
// Throws IoError naming what is missing or unreadable.
ComputedTraverse computeFolderTraverse(const std::filesystem::path& folder,
                                       const Tolerances& tolerances);

}  // namespace pelgor

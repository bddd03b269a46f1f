#pragma once

#include <filesystem>

#include "core/stop.hpp"
#include "files/folder_traverse_reading.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// The traverse of `folder` computed from its sheet and catalogue as they
// stand, through the same stages as the computation, writing no file. Both
// files must be in their normal layouts, as a computation leaves them. What
// is missing, and a traverse without length, is the stop; an end point the
// catalogue lacks is an open end only with `openEnd`. A file or a number
// that cannot be read, and coordinates that overflow, throw IoError.
OrStop<ComputedTraverse> computeFolderTraverse(const std::filesystem::path& folder,
                                               const Tolerances& tolerances, bool openEnd = false);

}  // namespace pelgor

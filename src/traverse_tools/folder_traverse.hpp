#pragma once

#include <filesystem>
#include <memory>

#include "core/session.hpp"
#include "traverse/compass_rule.hpp"

namespace pelgor {

// The traverse of `folder` computed from its sheet and catalogue as they
// stand, through the same stages as the computation, writing no file. Both
// files must be in their normal layouts, as a computation leaves them.
// Throws IoError naming what is missing or unreadable.
ComputedTraverse computeFolderTraverse(const std::filesystem::path& folder,
                                       const Tolerances& tolerances);

// What the tools show: the last computation of the session when there is
// one, else the folder's traverse under the given tolerances.
std::shared_ptr<const ComputedTraverse> traverseToShow(const Session& session,
                                                       const Tolerances& tolerances);

}  // namespace pelgor

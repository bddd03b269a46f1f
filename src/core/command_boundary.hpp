#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "core/command_result.hpp"

namespace pelgor {

// How a command ended, seen from the boundary around it.
enum class ClickOutcome { Completed, Stopped, Failed, NotAvailable };

// Where the boundary shows what ended a command: an information box for a
// refusal (the folder taken by another program), the error box, with the
// system's reason, for a failure.
struct BoundaryMessages {
    std::function<void(const std::string&)> inform;
    std::function<void(const std::string&)> showError;
};

// Runs a command to its end and catches what it throws: a busy folder is a
// stop, an input/output or conversion error, no memory or an internal error
// is a failure shown in the error box. Nothing gets past it.
ClickOutcome runAtBoundary(const std::function<CommandResult()>& command,
                           const BoundaryMessages& messages);

// The boundary for a write from a window that is not the main one (the
// sketch window's pictures, its adjustment listing): the same errors, and
// the folder's lock held for the command's run.
ClickOutcome writeAtBoundary(const std::filesystem::path& folder,
                             const std::function<CommandResult()>& command,
                             const BoundaryMessages& messages);

}  // namespace pelgor

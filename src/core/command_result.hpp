#pragma once

namespace pelgor {

// How a command ended when it did not fail.
enum class CommandResult {
    Completed,  // ran to its end (tolerance warnings included)
    Stopped,    // stopped on an expected condition after telling the user
};

}  // namespace pelgor

#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"

namespace pelgor::testing {

// What one run of pelgor-cli gave: its exit status and both streams.
struct CliRun {
    int status;
    std::string out;
    std::string messages;
};

// Runs pelgor-cli in this process with the arguments after the program name.
inline CliRun runPelgorCli(const std::vector<std::string>& arguments) {
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out;
    std::ostringstream messages;
    const int status = runCli(views, out, messages);
    return {status, out.str(), messages.str()};
}

}  // namespace pelgor::testing

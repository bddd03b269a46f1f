#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "cli/cli_commands.hpp"

namespace pelgor {

// Exit statuses of pelgor-cli.
enum CliStatus : int {
    CliCompleted = 0,  // the command ran to its end
    CliStopped = 1,    // it stopped on an expected condition, its message shown
    CliFailed = 2,     // an input/output or conversion error, or no such folder
    CliUsage = 64,     // the command line was wrong
};

// Reads `COMMAND DIR [options]` against a table of commands; the problem, in
// words for the user, when the command line is wrong.
std::variant<CliInvocation, std::string> readCommandLine(
    std::span<const std::string_view> arguments, const std::vector<CliCommand>& commands);

// Writes a problem with the command line and where help is; gives CliUsage.
int usageError(std::ostream& messages, const std::string& problem);

// Runs `pelgor-cli COMMAND DIR [options]` (the arguments without the program
// name): the command's button is clicked on a session whose working directory
// is DIR, through a console window that writes the command's messages to
// `messages`. --help writes the list of commands to `out`.
int runCli(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& messages);

}  // namespace pelgor

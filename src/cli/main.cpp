#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"

int main(int argc, char** argv) {
    // A reader that closes its pipe early makes the write fail with a
    // message, instead of ending the program in the middle of a command.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

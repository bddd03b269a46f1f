#include <csignal>
#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"

#ifdef PELGOR_DRAWING_CLI_FROM_BIN
#include "cli/drawing_handover.hpp"
#endif

int main(int argc, char** argv) {
    // A reader that closes its pipe early makes the write fail with a
    // message, instead of ending the program in the middle of a command.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
#ifdef PELGOR_DRAWING_CLI_FROM_BIN
    if (!pelgor::runsWithoutDrawing(arguments)) {
        return pelgor::handOverToDrawingProgram(argv);
    }
#endif
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

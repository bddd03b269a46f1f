#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "cli/large_heap.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // The computation builds the same whole-file texts in each of its three
    // rounds, so a heap grown once pays off; a command that builds them once
    // is better served by memory handed back as soon as it is freed.
    if (!arguments.empty() && arguments.front() == "compute") {
        pelgor::prepareHeapForLargeFiles();
    }
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

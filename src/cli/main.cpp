#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "cli/cli_tools.hpp"
#include "cli/large_heap.hpp"

int main(int argc, char** argv) {
    pelgor::prepareHeapForLargeFiles();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    if (const auto status = pelgor::runCliTool(arguments, std::cout, std::cerr)) {
        return *status;
    }
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

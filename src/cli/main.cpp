#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "cli/large_heap.hpp"

int main(int argc, char** argv) {
    pelgor::prepareHeapForLargeFiles();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

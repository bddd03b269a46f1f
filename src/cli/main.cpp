#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

#include <iostream>
#include <string_view>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "cli/cli_tools.hpp"
#include "cli/large_heap.hpp"

#ifdef PELGOR_CLI_DRAWS_SKETCH
#include "app/sketch/sketch_cli_tool.hpp"
#endif

int main(int argc, char** argv) {
    if (!std::getenv("NOHEAP")) pelgor::prepareHeapForLargeFiles();
#ifdef PELGOR_CLI_DRAWS_SKETCH
    pelgor::setSketchDrawingTool(&pelgor::drawSketchTool);
#endif
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return pelgor::runCli(arguments, std::cout, std::cerr);
}

#include "cli/drawing_handover.hpp"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "cli/cli_dispatcher.hpp"

namespace pelgor {

namespace {

constexpr std::string_view DrawingProgram = "pelgor-cli-drawing";

// Where the drawing program stands: installed, under the folder the build
// names; in the build tree, beside pelgor-cli.
std::vector<std::filesystem::path> drawingProgramPlaces() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const auto folder = self.parent_path();
    return {(folder / PELGOR_DRAWING_CLI_FROM_BIN).lexically_normal(), folder / DrawingProgram};
}

}  // namespace

bool runsWithoutDrawing(std::span<const std::string_view> arguments) {
    if (arguments.empty()) {
        return false;
    }
    if (arguments.front() == "--version") {
        return true;
    }
    const bool help = std::any_of(arguments.begin(), arguments.end(),
                                  [](std::string_view a) { return a == "--help" || a == "-h"; });
    const auto& commands = cliCommands();
    return !help && std::any_of(commands.begin(), commands.end(),
                                [&](const CliCommand& c) { return c.name == arguments.front(); });
}

int handOverToDrawingProgram(char** argv) {
    for (const auto& program : drawingProgramPlaces()) {
        ::execv(program.c_str(), argv);
    }
    std::cerr << "pelgor-cli: не удалось запустить программу " << DrawingProgram
              << ", которая выполняет команды pdf и sketch и выводит справку\n"
                 "Переустановите пакет pelgor.\n";
    return CliFailed;
}

}  // namespace pelgor

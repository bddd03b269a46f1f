#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pelgor {

// What `pelgor` is asked for on its command line: `pelgor [FOLDER-OR-FILE]`,
// `pelgor --version`, `pelgor --help`.
struct StartArguments {
    enum class Ask { Window, Version, Help, Usage };
    Ask ask = Ask::Window;
    std::optional<std::filesystem::path> path;  // the folder or file to open
    std::string problem;                        // what is wrong, for Usage
};

// Reads the arguments after the program's name.
StartArguments readStartArguments(const std::vector<std::string>& arguments);

// What `pelgor --help` prints.
std::string startHelp();

}  // namespace pelgor

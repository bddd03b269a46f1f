#pragma once

#include <iosfwd>
#include <span>
#include <string_view>
#include <vector>

#include "core/controls.hpp"

namespace pelgor {

// An option of a pelgor-cli command that sets an entry field's text before
// the button is clicked ("--angular 20" types 20 into Edit24).
struct FieldOption {
    std::string_view name;  // with its leading "--"
    Control field;
    std::string_view help;
};

// An argument after the folder that types its text into an entry field
// ("add-point DIR NAME X Y H" fills Edit1 to Edit4 in this order).
struct FieldArgument {
    std::string_view name;  // as --help shows it
    Control field;
};

// A command that is no button of the window: it reads its own arguments
// (those after the command's name) and gives pelgor-cli's exit status.
using CliTool = int (*)(std::span<const std::string_view> arguments, std::ostream& out,
                        std::ostream& messages);

// A pelgor-cli command: the button of the main window it clicks, or the tool
// it runs instead (its button then unused).
struct CliCommand {
    std::string_view name;
    Control button;
    std::string_view help;
    std::vector<FieldOption> fields;
    std::vector<FieldArgument> arguments = {};  // all required, in this order
    CliTool tool = nullptr;
    // A tool's options that take a value, so that its folder can be told
    // apart from them: the folder is locked while the tool runs.
    std::vector<std::string_view> toolValued = {};
};

// Every command pelgor-cli knows, in the order --help lists them.
const std::vector<CliCommand>& cliCommands();

}  // namespace pelgor

#pragma once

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

// A pelgor-cli command: the button of the main window it clicks.
struct CliCommand {
    std::string_view name;
    Control button;
    std::string_view help;
    std::vector<FieldOption> fields;
};

// Every command pelgor-cli knows, in the order --help lists them.
const std::vector<CliCommand>& cliCommands();

}  // namespace pelgor

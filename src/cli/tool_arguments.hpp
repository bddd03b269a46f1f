#pragma once

#include <initializer_list>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace pelgor {

// The arguments of a pelgor-cli command that is not a button of the window:
// the folder, the flags given, and the options that take a value.
struct ToolArguments {
    std::string_view folder;
    std::vector<std::string_view> flags;
    std::vector<std::pair<std::string_view, std::string_view>> values;  // in the order given

    bool has(std::string_view flag) const;
    // The option's last value, if it was given.
    std::optional<std::string_view> value(std::string_view option) const;
};

// What a tool command accepts besides its folder.
struct ToolSyntax {
    std::string_view command;
    std::initializer_list<std::string_view> flags;
    std::initializer_list<std::string_view> valued;
    std::string_view valueWord;  // what a valued option lacks: "числа", "файла"
};

// Reads `DIR [options]`; on a problem writes the usage message and gives
// nothing (the caller returns CliUsage).
std::optional<ToolArguments> readToolArguments(std::span<const std::string_view> arguments,
                                               const ToolSyntax& syntax, std::ostream& messages);

}  // namespace pelgor

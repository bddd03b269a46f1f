#include "cli/tool_arguments.hpp"

#include <algorithm>
#include <string>

#include "cli/cli_dispatcher.hpp"

namespace pelgor {

namespace {

bool among(std::initializer_list<std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

bool ToolArguments::has(std::string_view flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string_view> ToolArguments::value(std::string_view option) const {
    std::optional<std::string_view> found;
    for (const auto& [name, text] : values) {
        if (name == option) {
            found = text;
        }
    }
    return found;
}

std::optional<ToolArguments> readToolArguments(std::span<const std::string_view> arguments,
                                               const ToolSyntax& syntax, std::ostream& messages) {
    ToolArguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (among(syntax.flags, argument)) {
            read.flags.push_back(argument);
        } else if (among(syntax.valued, argument)) {
            if (i + 1 >= arguments.size()) {
                usageError(messages, "у параметра " + std::string(argument) + " нет " +
                                         std::string(syntax.valueWord));
                return std::nullopt;
            }
            read.values.emplace_back(argument, arguments[++i]);
        } else if (argument.starts_with("--")) {
            usageError(messages, "неизвестный параметр " + std::string(argument) + " команды " +
                                     std::string(syntax.command));
            return std::nullopt;
        } else if (read.folder.empty()) {
            read.folder = argument;
        } else {
            usageError(messages, "лишний аргумент " + std::string(argument));
            return std::nullopt;
        }
    }
    if (read.folder.empty()) {
        usageError(messages, "не указан каталог");
        return std::nullopt;
    }
    return read;
}

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/controls.hpp"
#include "form/main_form.hpp"

namespace pelgor {

enum class OptionKind {
    Flag,    // takes no value
    Number,  // a number, read like an entry field's
    File,    // a file's path
    Text,    // a text, such as a point's name: never empty
    Value,   // a text taken as given, even empty, such as a report header field
};

// The flag of every command that computes the traverse: a traverse whose
// end point the catalogue lacks is computed as an open one.
inline constexpr std::string_view OpenEndOption = "--open";

// An option of a pelgor-cli command ("--angular 20").
struct CliOption {
    std::string_view name;  // with its leading "--"
    OptionKind kind;
    std::string help;
};

// An argument after the folder that types its text into an entry field
// ("add-point DIR NAME X Y H" fills Edit1 to Edit4 in this order), or,
// without a field, that the command reads from the invocation.
struct FieldArgument {
    std::string_view name;  // as --help shows it
    std::optional<Control> field;
};

struct CliCommand;

// What a command line asks for, read against the command's options.
struct CliInvocation {
    const CliCommand* command = nullptr;
    std::string folder;  // as given
    bool answerYes = false;
    std::vector<std::pair<Control, std::string>> fieldTexts;  // of the arguments, in order
    std::vector<std::string_view> flags;
    std::vector<std::pair<std::string_view, double>> numbers;  // in the order given
    std::vector<std::pair<std::string_view, std::filesystem::path>> files;
    std::vector<std::pair<std::string_view, std::string>> texts;  // Text and Value options
    std::vector<std::string> arguments;                           // those without a field, in order
    std::vector<std::string> names;  // the command's file names after the folder

    bool has(std::string_view flag) const;
    // The option's last value, if it was given.
    std::optional<double> number(std::string_view option) const;
    std::optional<std::filesystem::path> file(std::string_view option) const;
    std::optional<std::string> text(std::string_view option) const;
};

// What a command that is no button of the window works with: the session
// on the folder (its window writes the messages) and the standard output
// for the names of the files written and for reports.
struct CliContext {
    MainForm& form;
    const CliInvocation& invocation;
    std::ostream& out;
};
using CliTool = CommandResult (*)(CliContext& context);

// A pelgor-cli command: it clicks a button of the main window or runs a
// tool; either way through the same reading of the command line and the
// same click boundary.
struct CliCommand {
    std::string_view name;
    std::string help;
    std::vector<CliOption> options;
    std::vector<FieldArgument> arguments = {};  // all required, in this order
    std::optional<Control> button = std::nullopt;
    CliTool tool = nullptr;
    bool needsAnOption = false;  // at least one of its options must be given
    // Names of files of the folder that follow it, one or more ("ЛИСТ"),
    // for a command that takes them; empty for one that takes none.
    std::string_view names = {};
};

// Every command pelgor-cli knows, in the order --help lists them.
const std::vector<CliCommand>& cliCommands();

}  // namespace pelgor

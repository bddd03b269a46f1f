// The manual page of pelgor-cli and its command table stay together: a
// command or an option added, renamed or removed shows here.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "cli/cli_commands.hpp"

namespace pelgor {
namespace {

// The page as a reader sees its words: groff's "\-" is a hyphen-minus.
std::string manualPage() {
    std::ifstream in(PELGOR_MANUAL_PAGES "/pelgor-cli.1", std::ios::binary);
    std::stringstream page;
    page << in.rdbuf();
    std::string text = page.str();
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
        text.erase(at, 1);
    }
    return text;
}

// The commands the page describes: the first word of each subsection of
// its КОМАНДЫ section.
std::set<std::string> pageCommands(const std::string& page) {
    std::set<std::string> commands;
    std::istringstream lines(page);
    bool inCommands = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SH ")) {
            inCommands = line == ".SH КОМАНДЫ";
        } else if (inCommands && line.starts_with(".SS ")) {
            commands.insert(line.substr(4, line.find(' ', 4) - 4));
        }
    }
    return commands;
}

// Whether the page names the option as a word of its own ("--abs", not the
// start of "--absolute").
bool namesOption(const std::string& page, std::string_view option) {
    for (std::size_t at = page.find(option); at != std::string::npos;
         at = page.find(option, at + 1)) {
        const std::size_t end = at + option.size();
        if (end == page.size() ||
            !(std::isalnum(static_cast<unsigned char>(page[end])) || page[end] == '-')) {
            return true;
        }
    }
    return false;
}

TEST(ManualPage, DescribesEveryCommandOfTheTableAndNoOther) {
    const std::string page = manualPage();
    ASSERT_FALSE(page.empty());
    std::set<std::string> table;
    for (const CliCommand& command : cliCommands()) {
        table.insert(std::string(command.name));
    }
#ifndef PELGOR_CLI_DRAWS_SKETCH
    // A build without the drawing room has no sketch and no PDF.
    table.insert({"sketch", "pdf"});
#endif
    EXPECT_EQ(pageCommands(page), table);
}

TEST(ManualPage, NamesEveryOptionOfEveryCommand) {
    const std::string page = manualPage();
    for (const CliCommand& command : cliCommands()) {
        for (const CliOption& option : command.options) {
            EXPECT_TRUE(namesOption(page, option.name)) << command.name << " " << option.name;
        }
    }
    for (std::string_view general : {"--yes", "--help", "--version"}) {
        EXPECT_TRUE(namesOption(page, general)) << general;
    }
}

}  // namespace
}  // namespace pelgor

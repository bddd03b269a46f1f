#include "app/start_arguments.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelgor {
namespace {

using Ask = StartArguments::Ask;

TEST(StartArguments, AFolderOrFileAVersionAHelpOrAMistake) {
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        Ask ask;
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {"nothing", {}, Ask::Window, "", ""},
        {"a_folder", {"/home/s/ход 1"}, Ask::Window, "/home/s/ход 1", ""},
        {"version", {"--version"}, Ask::Version, "", ""},
        {"help_after_a_path", {"ход", "--help"}, Ask::Help, "", ""},
        {"short_help", {"-h"}, Ask::Help, "", ""},
        {"unknown_option", {"--folder", "ход"}, Ask::Usage, "", "неизвестный параметр --folder"},
        {"two_paths", {"ход1", "ход2"}, Ask::Usage, "", "лишний аргумент ход2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StartArguments read = readStartArguments(c.arguments);
        EXPECT_EQ(read.ask, c.ask);
        EXPECT_EQ(read.path.value_or("").string(), c.path);
        EXPECT_EQ(read.problem, c.problem);
    }
}

}  // namespace
}  // namespace pelgor

// pelgor-cli as it is installed: the program itself runs the commands that
// draw nothing and hands `pdf`, `sketch` and the full help over to the
// drawing program beside it, with the same command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

#ifdef PELGOR_CLI_DRAWS_SKETCH
TEST(DrawingHandover, TheDrawingCommandsRunAsTheyAreGiven) {
    testing::TempFolder folder;
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    const std::string dir = folder.path().string();
    const auto messages = folder / "messages.txt";
    const struct {
        std::vector<std::string> words;
        int status;
        const char* file;  // written, with its first bytes
        const char* start;
    } cases[] = {
        {{"pdf", dir}, 0, "Pelgor.pdf", "%PDF"},
        {{"sketch", dir, "--svg", (folder / "s.svg").string()}, 0, "s.svg", "<?xml"},
        {{"compute", dir}, 0, "Pelgor.txt", "         7"},
        {{"pdf", dir, "--bogus"}, 64, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front());
        EXPECT_EQ(testing::runPelgorCliProgram(c.words, messages), c.status)
            << folder.read("messages.txt");
        if (c.file) {
            EXPECT_TRUE(folder.read(c.file).starts_with(c.start));
        }
    }
    EXPECT_NE(folder.read("messages.txt").find("--bogus"), std::string::npos);
}
#endif

}  // namespace
}  // namespace pelgor

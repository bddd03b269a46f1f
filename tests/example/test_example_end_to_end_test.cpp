#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"
#include "support/cli_run.hpp"
#include "support/form_fixture.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::FormFixture;
using testing::TempFolder;

// The result file of the test example: the stations as the surveyor must get them.
const std::string ExpectedResult = testing::readTestData("example/Pelgor.expected.txt");

class TestExampleEndToEnd : public FormFixture {};

TEST_F(TestExampleEndToEnd, TheWindowWritesTheExampleAndComputesItsStations) {
    window.pickNext(folder.path());
    window.answerNext(true);
    ASSERT_EQ(form.press(Control::Button10), ClickOutcome::Completed);
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);

    EXPECT_EQ(folder.read("Pelgor.txt"), ExpectedResult);
    // The whole listing, every line kind checked by hand against its field
    // widths and every figure against a separate computation of the example.
    EXPECT_EQ(folder.read("Thlst.txt"), testing::readTestData("example/Thlst.expected.txt"));
    // Both inputs were normalized on the way.
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));
    EXPECT_EQ(folder.read("Thdat.txt"), testing::readTestData("example/Thdat.normal.txt"));
    EXPECT_EQ(form.session.StationCount, 7);
    // The folder's message and the example's; the computation has nothing to report.
    ASSERT_EQ(window.messages().size(), 2u);
    EXPECT_EQ(window.messages()[1], "В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt");
    EXPECT_TRUE(window.errors().empty());
    EXPECT_EQ(window.paneLines(Control::Memo3), splitLines(folder.read("Thlst.txt")));
    EXPECT_TRUE(window.isEnabled(Control::Button6));
}

TEST_F(TestExampleEndToEnd, TheCommandLineGivesTheSameFilesAsTheWindow) {
    window.pickNext(folder.path());
    window.answerNext(true);
    form.press(Control::Button10);
    form.press(Control::Button3);

    TempFolder cliFolder;
    const std::string dir = cliFolder.path().string();
    const auto run = [](const std::vector<std::string>& arguments) {
        const auto result = testing::runPelgorCli(arguments);
        return std::make_pair(result.status, result.messages);
    };
    EXPECT_EQ(run({"example", dir, "--yes"}).first, 0);
    const auto [status, messages] = run({"compute", dir});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(messages, "");
    for (std::string_view name :
         {"Obcat.txt", "Thdat.txt", "Pelgor.txt", "Thlst.txt", "obcat.bak", "Thdat.bak"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cliFolder.read(name), folder.read(name));
    }

    // The tolerance options: out of tolerance the command still ends
    // normally, after its warnings.
    const auto [warned, warnings] = run({"compute", dir, "--angular", "5", "--abs", "0.02"});
    EXPECT_EQ(warned, 0);
    EXPECT_NE(warnings.find("Углы не в допуске !!!"), std::string::npos);
    EXPECT_NE(warnings.find("Линии не в допуске !!!"), std::string::npos);
    EXPECT_EQ(cliFolder.read("Pelgor.txt"), ExpectedResult);
    // A tolerance that is no number is bad usage, before anything runs.
    EXPECT_EQ(run({"compute", dir, "--rel", "3000x"}).first, 64);
}

}  // namespace
}  // namespace pelgor

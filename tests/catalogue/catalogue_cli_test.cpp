/*
 * Runs the catalogue commands through runPelgorCli and checks the exit status, the messages and
 * the bytes left in Obcat.txt. Each test starts with its own temporary folder from the fixture and
 * hands it to one command after another, so example and compute have to run before
 * stations-to-catalogue finds stations to add. The statuses met here are 0 for done, 1 for an
 * expected stop and 2 for a number that cannot be read.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"

namespace pelgor {
namespace {

using testing::CliRun;
constexpr auto run = testing::runPelgorCli;

class CatalogueCommandsFromTheCommandLine : public ::testing::Test {
  protected:
    // Must stay declared before dir: members are initialized in declaration order, and dir reads
    // this folder's path.
    testing::TempFolder folder;
    std::string dir = folder.path().string();
};

// After a computation of the test example: its seven stations go into the
// catalogue, one is deleted and typed in again.
TEST_F(CatalogueCommandsFromTheCommandLine, StationsDeleteAndAddRunTheWindowsCommands) {
    ASSERT_EQ(run({"example", dir, "--yes"}).status, 0);
    ASSERT_EQ(run({"compute", dir}).status, 0);

    EXPECT_EQ(run({"stations-to-catalogue", dir}).status, 0);
    const std::string withStations = folder.read("Obcat.txt");
    EXPECT_EQ(withStations.rfind("     14\r\n", 0), 0u);
    // Names are right-aligned in 8 bytes, so six blanks and T3 fill the name field and the match
    // starts at the start of the line.
    const std::size_t t3 = withStations.find("      T3 ");
    ASSERT_NE(t3, std::string::npos);
    // The + 2 takes the line break too, so erasing this text later leaves no blank line.
    const std::string t3Line = withStations.substr(t3, withStations.find("\r\n", t3) + 2 - t3);

    const CliRun deleted = run({"delete-point", dir, "T3"});
    EXPECT_EQ(deleted.status, 0);
    EXPECT_EQ(deleted.messages, "");
    EXPECT_EQ(folder.read("Obcat.txt").find("      T3 "), std::string::npos);

    // The coordinates as the catalogue wrote them, typed back in.
    std::istringstream fields(t3Line.substr(8));
    std::string x, y, h;
    fields >> x >> y >> h;
    EXPECT_EQ(run({"add-point", dir, "T3", x, y, h}).status, 0);
    // T3 comes back at the end, not in its old place; the count line is still 14 after one
    // deletion and one addition.
    std::string expected = withStations;
    expected.erase(t3, t3Line.size());
    expected += t3Line;
    EXPECT_EQ(folder.read("Obcat.txt"), expected);
}

// A traverse out of tolerance goes into the catalogue only with --force; the
// refusal says what is wrong and how to add the stations anyway.
TEST_F(CatalogueCommandsFromTheCommandLine, StationsOutOfToleranceNeedForce) {
    ASSERT_EQ(run({"example", dir, "--yes"}).status, 0);
    ASSERT_EQ(run({"compute", dir}).status, 0);
    std::string sheet = folder.read("Thdat.txt");
    const std::string t4 = "T4 155 54  0.0";
    ASSERT_NE(sheet.find(t4), std::string::npos);
    // The new text has the same length, so no column moves. The 120″ shift gives 95.8″, which
    // means the example's own misclosure is 24.2″ the other way, within the 60″ allowed.
    sheet.replace(sheet.find(t4), t4.size(), "T4 155 56  0.0");  // 2′ too much
    folder.write("Thdat.txt", sheet);
    ASSERT_EQ(run({"compute", dir}).status, 0);
    // Read after the second compute, so the comparison below covers the refused command alone.
    const std::string catalogue = folder.read("Obcat.txt");

    const CliRun refused = run({"stations-to-catalogue", dir});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.messages,
              "Ход не в допуске (угловая невязка 95.8″ при допустимой 60.0″). Добавить пункты "
              "хода в каталог?\nЧтобы добавить их, повторите команду с --force\n\n");
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);

    EXPECT_EQ(run({"stations-to-catalogue", dir, "--force"}).status, 0);
    EXPECT_EQ(folder.read("Obcat.txt").rfind("     14\r\n", 0), 0u);
}

TEST_F(CatalogueCommandsFromTheCommandLine, ExpectedConditionsStopAndBadNumbersFail) {
    const CliRun noResult = run({"stations-to-catalogue", dir});
    EXPECT_EQ(noResult.status, 1);
    EXPECT_EQ(noResult.messages, "В каталоге нет файла  Obcat.txt\n\n");

    const CliRun badNumber = run({"add-point", dir, "pp1", "1", "2", "три"});
    EXPECT_EQ(badNumber.status, 2);
    EXPECT_NE(badNumber.messages.find("в поле \"H, м\""), std::string::npos);
    // The number is checked before a new catalogue would be created.
    EXPECT_FALSE(folder.has("Obcat.txt"));

    // Creates the catalogue, so that the deletion below stops at the unknown name and not at a
    // missing file.
    EXPECT_EQ(run({"add-point", dir, "pp1", "1", "2", "3"}).status, 0);
    const CliRun notFound = run({"delete-point", dir, "pp2"});
    EXPECT_EQ(notFound.status, 1);
    EXPECT_EQ(notFound.messages.rfind("В файле Obcat.txt нет точки с именем pp2\n", 0), 0u);
}

}  // namespace
}  // namespace pelgor

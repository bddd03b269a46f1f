// A refusal stops the command that asked for it, and names the catalogue
// can refuse are refused where they are typed, before they reach it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;
using testing::TempFolder;

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class RefusedInputs : public ::testing::Test {
  protected:
    RefusedInputs() {
        folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
        folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
    }
    testing::CliRun run(const std::string& command) {
        return runPelgorCli({command, folder.path().string()});
    }
    TempFolder folder;
};

// A catalogue the normalization refuses stops the computation and the
// adjustment at that step: exit 1, the refusal said, no result written.
TEST_F(RefusedInputs, ARefusedCatalogueStopsTheComputationAndTheAdjustment) {
    const std::string typed = folder.read("Obcat.txt");
    for (const std::string& badLine :
         {std::string("pp99\t1.0\t2.0\t3.0\r\n"), std::string("an unreadable line\r\n")}) {
        folder.write("Obcat.txt", typed + badLine);
        for (const char* command : {"compute", "adjust"}) {
            const auto result = run(command);
            EXPECT_EQ(result.status, 1) << command << result.messages;
            EXPECT_NE(result.messages.find("Проверить структуру"), std::string::npos)
                << result.messages;
        }
        EXPECT_FALSE(folder.has("Pelgor.txt"));
        EXPECT_FALSE(folder.has("Thlst.txt"));
        EXPECT_FALSE(folder.has("Pelgor_mnk.txt"));
        EXPECT_FALSE(folder.has("Thdat.bak"));  // the sheet's step never came
    }
}

// A number with an exponent is named as such; one no double holds too.
TEST_F(RefusedInputs, CatalogueNumbersAreNamedForWhatTheyAre) {
    const std::string typed = folder.read("Obcat.txt");
    folder.write("Obcat.txt", replaced(typed, "593718.950", "593718.95e0"));
    const auto exponent = run("compute");
    EXPECT_EQ(exponent.status, 1) << exponent.messages;
    EXPECT_NE(exponent.messages.find("Число \"593718.95e0\" записано с порядком"),
              std::string::npos)
        << exponent.messages;
    EXPECT_EQ(exponent.messages.find("не найден"), std::string::npos) << exponent.messages;
    EXPECT_FALSE(folder.has("Pelgor.txt"));

    folder.write("Obcat.txt", replaced(typed, "593718.950", "1" + std::string(400, '0')));
    const auto huge = run("normalize-catalogue");
    EXPECT_EQ(huge.status, 2) << huge.messages;
    EXPECT_NE(huge.messages.find("больше, чем может храниться"), std::string::npos)
        << huge.messages;
}

// A station name the catalogue cannot hold is refused by the sheet's
// normalization, naming the line, and so never reaches the catalogue.
TEST_F(RefusedInputs, ASheetNameTheCatalogueCannotHoldIsRefused) {
    for (const char* name : {"T1.5", "T/2", "T#2", "T(2)", "T+2"}) {
        SCOPED_TRACE(name);
        folder.write("Thdat.txt", replaced(testing::readTestData("example/Thdat.typed.txt"),
                                           "T2       201", std::string(name) + " 201"));
        const auto result = run("compute");
        EXPECT_EQ(result.status, 1) << result.messages;
        EXPECT_NE(result.messages.find("строка 6 файла Thdat.txt"), std::string::npos)
            << result.messages;
        EXPECT_NE(result.messages.find(std::string("Недопустимое имя пункта \"") + name),
                  std::string::npos)
            << result.messages;
        EXPECT_FALSE(folder.has("Pelgor.txt"));
    }
}

// stations-to-catalogue checks the lines it would append as the catalogue
// will check them, before writing: the catalogue stays usable.
TEST_F(RefusedInputs, StationsTheCatalogueCannotHoldAreNotAppended) {
    ASSERT_EQ(run("compute").status, 0);
    const std::string catalogue = folder.read("Obcat.txt");
    folder.write("Pelgor.txt", replaced(folder.read("Pelgor.txt"), "      T2", "    T1.5"));
    const auto result = run("stations-to-catalogue");
    EXPECT_EQ(result.status, 1) << result.messages;
    EXPECT_NE(result.messages.find("Pelgor.txt"), std::string::npos) << result.messages;
    EXPECT_NE(result.messages.find("строка 3"), std::string::npos) << result.messages;
    EXPECT_EQ(folder.read("Obcat.txt"), catalogue);
    EXPECT_EQ(run("normalize-catalogue").status, 0);
}

}  // namespace
}  // namespace pelgor

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/file_system.hpp"
#include "gsi/gsi_test_file.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::TempFolder;

using Files = std::map<std::string, std::optional<std::string>>;

// A pelgor-cli command that writes, run in a folder it prepares.
struct CliScenario {
    const char* name;
    std::function<void(TempFolder&)> prepare;
    std::function<std::vector<std::string>(const TempFolder&)> arguments;
    std::vector<std::string> inputs;   // normalized on the way, each on its own
    std::vector<std::string> outputs;  // the command's results, replaced together
};

void PrintTo(const CliScenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

Files snapshot(const TempFolder& folder, const std::vector<std::string>& names) {
    Files files;
    for (const std::string& name : names) {
        files[name] = folder.has(name) ? std::optional(folder.read(name)) : std::nullopt;
    }
    return files;
}

void exampleNormal(TempFolder& folder) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
}

// The outputs stand there already, so that a failure has old files to keep.
void exampleWithOldOutputs(TempFolder& folder, const std::vector<std::string>& outputs) {
    exampleNormal(folder);
    for (const std::string& name : outputs) {
        folder.write(name, "old " + name + "\r\n");
    }
}

// Whether an input holds its old or its new bytes; a catalogue rewritten in
// steps may stand between them, holding the same points (its normalization
// then gives the new bytes).
bool oldOrNew(const std::string& name, const std::optional<std::string>& now,
              const std::optional<std::string>& before, const std::optional<std::string>& after) {
    if (now == before || now == after) {
        return true;
    }
    if (name != "Obcat.txt" || !now || !after) {
        return false;
    }
    TempFolder side;
    side.write(name, *now);
    return testing::runPelgorCli({"normalize-catalogue", side.path().string()}).status == 0 &&
           side.read(name) == *after;
}

std::function<std::vector<std::string>(const TempFolder&)> inFolder(
    std::string command, std::vector<std::string> options) {
    return [command, options](const TempFolder& folder) {
        std::vector<std::string> words = {command, folder.path().string()};
        for (const std::string& option : options) {
            words.push_back(option.ends_with(".json") || option.ends_with(".png") ||
                                    option.ends_with(".svg") || option.ends_with(".pdf")
                                ? (folder / option).string()
                                : option);
        }
        return words;
    };
}

std::vector<std::string> systemSheets() {
    return {"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"};
}

void system(TempFolder& folder) {
    const std::string root = "network/system-1/";
    folder.write("Obcat.txt", testing::readTestData(root + "Obcat.txt"));
    for (const std::string& sheet : systemSheets()) {
        folder.write(sheet, testing::readTestData(root + sheet));
    }
    for (const char* name : {"Pelgor_net.txt", "Thlst_net.txt", "Pelgor_net.csv", "out.json"}) {
        folder.write(name, std::string("old ") + name + "\r\n");
    }
}

void gsiBeside(TempFolder& folder) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    folder.write("Pelgor_gsi.txt", "old protocol\r\n");
    testing::GsiStyle style;
    style.sets = 2;
    folder.write("HOD1.GSI", testing::gsiFile(testing::testExampleTraverse(), style));
}

const std::vector<CliScenario>& scenarios() {
    static const std::vector<CliScenario> all = {
        {"adjust",
         [](TempFolder& f) {
             exampleWithOldOutputs(f, {"Pelgor_mnk.txt", "out.json"});
         },
         inFolder("adjust", {"--json", "out.json"}),
         {"Obcat.txt", "Thdat.txt"},
         {"Pelgor_mnk.txt", "out.json"}},
        {"export",
         [](TempFolder& f) {
             exampleWithOldOutputs(f, {"Pelgor.csv", "Pelgor.dxf"});
         },
         inFolder("export", {"--csv", "--dxf"}),
         {"Obcat.txt", "Thdat.txt"},
         {"Pelgor.csv", "Pelgor.dxf"}},
#ifdef PELGOR_CLI_DRAWS_SKETCH
        {"sketch",
         [](TempFolder& f) {
             exampleWithOldOutputs(f, {"s.png", "s.svg"});
         },
         inFolder("sketch", {"--png", "s.png", "--svg", "s.svg"}),
         {"Obcat.txt", "Thdat.txt"},
         {"s.png", "s.svg"}},
        {"pdf",
         [](TempFolder& f) { exampleWithOldOutputs(f, {"Pelgor.pdf"}); },
         inFolder("pdf", {}),
         {"Obcat.txt", "Thdat.txt"},
         {"Pelgor.pdf"}},
#endif
        {"network",
         system,
         [](const TempFolder& f) {
             std::vector<std::string> words = {"network", f.path().string()};
             for (const std::string& sheet : systemSheets()) {
                 words.push_back(sheet);
             }
             for (const char* option : {"--csv", "--dxf", "--json"}) {
                 words.emplace_back(option);
             }
             words.push_back((f / "out.json").string());
             return words;
         },
         {"Obcat.txt", "Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"},
         {"Pelgor_net.txt", "Thlst_net.txt", "Pelgor_net.csv", "Pelgor_net.dxf", "out.json"}},
        {"import_gsi",
         gsiBeside,
         [](const TempFolder& f) {
             return std::vector<std::string>{"import-gsi", f.path().string(),
                                             (f / "HOD1.GSI").string(), "--yes"};
         },
         {"Obcat.txt", "HOD1.GSI"},
         {"Thdat.txt", "Thdat.bak", "Pelgor_gsi.txt"}},
    };
    return all;
}

class InjectedFailureInCli : public ::testing::TestWithParam<CliScenario> {
  protected:
    ~InjectedFailureInCli() override { files::failOperation(0); }
};

// A failing medium at any step of a command that writes: exit status 2 with
// the input/output error, no temporary left, each input as it was or as its
// normalization on the way left it, and the outputs of the run all old or
// all new, never some of each; the same command then runs through.
TEST_P(InjectedFailureInCli, EveryStepCanFailWithoutLosingOrMixingFiles) {
    const CliScenario& scenario = GetParam();
    TempFolder clean;
    scenario.prepare(clean);
    const Files inputsBefore = snapshot(clean, scenario.inputs);
    const Files outputsBefore = snapshot(clean, scenario.outputs);
    const auto first = testing::runPelgorCli(scenario.arguments(clean));
    ASSERT_EQ(first.status, 0) << first.messages;
    const Files inputsAfter = snapshot(clean, scenario.inputs);
    const Files outputsAfter = snapshot(clean, scenario.outputs);
    ASSERT_NE(outputsBefore, outputsAfter);

    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        TempFolder folder;
        scenario.prepare(folder);
        files::failOperation(n);
        const auto run = testing::runPelgorCli(scenario.arguments(folder));
        const bool struck = files::operationFailed();
        files::failOperation(0);
        if (!struck) {
            EXPECT_EQ(run.status, 0) << run.messages;
            break;
        }
        ++failures;
        EXPECT_EQ(run.status, 2) << run.messages;
        EXPECT_NE(run.messages.find("Ошибка ввода-вывода: не удалось "), std::string::npos)
            << run.messages;
        EXPECT_EQ(testing::temporariesIn(folder.path()), std::vector<std::string>{});
        const Files inputs = snapshot(folder, scenario.inputs);
        for (const std::string& name : scenario.inputs) {
            EXPECT_TRUE(
                oldOrNew(name, inputs.at(name), inputsBefore.at(name), inputsAfter.at(name)))
                << name;
        }
        const Files outputs = snapshot(folder, scenario.outputs);
        EXPECT_TRUE(outputs == outputsBefore || outputs == outputsAfter);
        const auto again = testing::runPelgorCli(scenario.arguments(folder));
        EXPECT_EQ(again.status, 0) << again.messages;
        ASSERT_LT(n, 1000) << "the command never got past its failures";
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(WritingCommands, InjectedFailureInCli, ::testing::ValuesIn(scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelgor

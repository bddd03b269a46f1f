#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/cli_commands.hpp"
#include "cli/cli_dispatcher.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "traverse_tools/example_traverse.hpp"

namespace pelgor {
namespace {

using testing::CliRun;
using testing::TempFolder;

// What can be wrong with a folder; every command meets the same ones.
enum class Fault {
    None,
    MissingCatalogue,
    MissingSheet,
    PointMissingFromCatalogue,
    SheetInNoLayout,
    UnreadableNumberInCatalogue,
    UnreadableNumberInSheet,
};

const std::vector<std::pair<Fault, std::string>> Faults = {
    {Fault::None, "none"},
    {Fault::MissingCatalogue, "missing_catalogue"},
    {Fault::MissingSheet, "missing_sheet"},
    {Fault::PointMissingFromCatalogue, "point_missing_from_catalogue"},
    {Fault::SheetInNoLayout, "sheet_in_no_layout"},
    {Fault::UnreadableNumberInCatalogue, "unreadable_number_in_catalogue"},
    {Fault::UnreadableNumberInSheet, "unreadable_number_in_sheet"},
};

void replaceIn(const TempFolder& folder, std::string_view file, const std::string& from,
               const std::string& to) {
    std::string bytes = folder.read(file);
    const auto at = bytes.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    folder.write(file, bytes.replace(at, from.size(), to));
}

void makeFault(const TempFolder& folder, Fault fault) {
    switch (fault) {
        case Fault::None:
            break;
        case Fault::MissingCatalogue:
            std::filesystem::remove(folder / "Obcat.txt");
            break;
        case Fault::MissingSheet:
            std::filesystem::remove(folder / "Thdat.txt");
            break;
        case Fault::PointMissingFromCatalogue:
            replaceIn(folder, "Obcat.txt", "  pp1111 ", "  pp1119 ");
            break;
        case Fault::SheetInNoLayout:
            folder.write("Thdat.txt", folder.read("Thdat.txt") + "      T9 100  0  0.0\r\n");
            break;
        case Fault::UnreadableNumberInCatalogue:
            replaceIn(folder, "Obcat.txt", "  pp1111 593718.950", "  pp1111 5937e9999");
            break;
        case Fault::UnreadableNumberInSheet:
            replaceIn(folder, "Thdat.txt", "      T3 195 12  0.0", "      T3 1e999 12 0");
            break;
    }
}

// A command of the table: how it is run on a computed example folder, what
// must run before it, and its status under each fault.
struct CommandRow {
    std::vector<std::string> arguments;  // after the folder
    std::vector<std::vector<std::string>> before;
    std::map<Fault, int> statuses;  // the faults not named here give 0
};

// The statuses of a command that reads the folder's traverse as the
// computation leaves it: 1 for a stop, 2 for a number no double holds.
std::map<Fault, int> readsTheTraverse() {
    return {{Fault::MissingCatalogue, CliStopped},
            {Fault::MissingSheet, CliStopped},
            {Fault::PointMissingFromCatalogue, CliStopped},
            {Fault::SheetInNoLayout, CliStopped},
            {Fault::UnreadableNumberInCatalogue, CliFailed},
            {Fault::UnreadableNumberInSheet, CliFailed}};
}

// The catalogue normalization refuses a line whose number it cannot read
// ("Проверить структуру"), a stop, before the command that runs it writes
// anything.
constexpr int CatalogueRefused = CliStopped;

// The statuses of a command that normalizes both files before it reads the
// traverse: the catalogue's refusal stops it at that step.
std::map<Fault, int> normalizesThenReadsTheTraverse() {
    auto statuses = readsTheTraverse();
    statuses[Fault::UnreadableNumberInCatalogue] = CatalogueRefused;
    return statuses;
}

// The import reads neither file of the folder: without its raw file it
// stops whatever the folder holds (its own faults are in tests/gsi).
CommandRow withoutItsInput() {
    return {{"no-such-file.gsi", "--yes"},
            {},
            {{Fault::None, CliStopped},
             {Fault::MissingCatalogue, CliStopped},
             {Fault::MissingSheet, CliStopped},
             {Fault::PointMissingFromCatalogue, CliStopped},
             {Fault::SheetInNoLayout, CliStopped},
             {Fault::UnreadableNumberInCatalogue, CliStopped},
             {Fault::UnreadableNumberInSheet, CliStopped}}};
}

const std::map<std::string, CommandRow>& commandRows() {
    static const std::map<std::string, CommandRow> rows = {
        {"normalize-catalogue",
         {{},
          {},
          {{Fault::MissingCatalogue, CliStopped},
           {Fault::UnreadableNumberInCatalogue, CatalogueRefused}}}},
        {"normalize-sheet",
         {{},
          {},
          {{Fault::MissingSheet, CliStopped},
           {Fault::SheetInNoLayout, CliStopped},
           {Fault::UnreadableNumberInSheet, CliFailed}}}},
        {"example", {{"--yes"}, {}, {}}},
        {"compute", {{}, {}, normalizesThenReadsTheTraverse()}},
        {"report", {{"--checked-by", "И.И. Иванов"}, {{"compute"}}, {}}},
        {"word", {{}, {{"compute"}, {"report", "--checked-by", "И.И. Иванов"}}, {}}},
        {"add-point",
         {{"NEW1", "1", "2", "3"}, {}, {{Fault::UnreadableNumberInCatalogue, CatalogueRefused}}}},
        {"delete-point",
         {{"All"},
          {},
          {{Fault::MissingCatalogue, CliStopped},
           {Fault::UnreadableNumberInCatalogue, CatalogueRefused}}}},
        // It reads the traverse to check Pelgor.txt against it, after
        // checking the catalogue it appends to.
        {"stations-to-catalogue",
         {{},
          {{"compute"}},
          {{Fault::MissingCatalogue, CliStopped},
           {Fault::MissingSheet, CliStopped},
           {Fault::PointMissingFromCatalogue, CliStopped},
           {Fault::SheetInNoLayout, CliStopped},
           {Fault::UnreadableNumberInCatalogue, CatalogueRefused},
           {Fault::UnreadableNumberInSheet, CliFailed}}}},
        {"export", {{}, {}, readsTheTraverse()}},
        {"diagnose", {{}, {}, readsTheTraverse()}},
        {"sketch", {{"--svg", "SKETCH"}, {}, readsTheTraverse()}},
        {"adjust", {{}, {}, normalizesThenReadsTheTraverse()}},
        // The example's sheet as a system of one traverse, read in memory:
        // every fault of its files is a refusal that names it, a stop.
        {"network",
         {{"Thdat.txt"},
          {},
          {{Fault::MissingCatalogue, CliStopped},
           {Fault::MissingSheet, CliStopped},
           {Fault::PointMissingFromCatalogue, CliStopped},
           {Fault::SheetInNoLayout, CliStopped},
           {Fault::UnreadableNumberInCatalogue, CliStopped},
           {Fault::UnreadableNumberInSheet, CliStopped}}}},
        {"pdf", {{}, {}, readsTheTraverse()}},
        {"import", withoutItsInput()},
        {"import-gsi", withoutItsInput()},
    };
    return rows;
}

CliRun run(const TempFolder& folder, const std::string& command,
           const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {command, folder.path().string()};
    for (const std::string& argument : arguments) {
        words.push_back(argument == "SKETCH" ? (folder / "sketch.svg").string() : argument);
    }
    return testing::runPelgorCli(words);
}

TEST(ExitStatusTable, EveryCommandMeetsTheSameFaultsWithTheSameStatuses) {
    for (const CliCommand& command : cliCommands()) {
        const std::string name(command.name);
        const auto row = commandRows().find(name);
        ASSERT_NE(row, commandRows().end()) << "no row for the command " << name;
        for (const auto& [fault, faultName] : Faults) {
            SCOPED_TRACE(name + " with " + faultName);
            TempFolder folder;
            testing::writeNormalExample(folder);
            for (const auto& before : row->second.before) {
                const CliRun prepared = run(folder, before[0], {before.begin() + 1, before.end()});
                ASSERT_EQ(prepared.status, CliCompleted) << prepared.messages;
            }
            makeFault(folder, fault);
            const auto expected = row->second.statuses.find(fault);
            const CliRun result = run(folder, name, row->second.arguments);
            EXPECT_EQ(result.status,
                      expected == row->second.statuses.end() ? CliCompleted : expected->second)
                << result.messages;
            // Every stop and failure says why.
            if (result.status != CliCompleted) {
                EXPECT_FALSE(result.messages.empty());
            }
        }
    }
}

// A number option that is no number is bad usage before anything runs, in
// every command that takes one.
TEST(ExitStatusTable, BadNumbersInOptionsAreBadUsageBeforeAnythingRuns) {
    for (const CliCommand& command : cliCommands()) {
        for (const CliOption& option : command.options) {
            if (option.kind != OptionKind::Number) {
                continue;
            }
            for (const std::string value : {"abc", "nan", "inf", "-inf", "0x10", ""}) {
                SCOPED_TRACE(std::string(command.name) + " " + std::string(option.name) + " " +
                             value);
                TempFolder folder;
                testing::writeNormalExample(folder);
                const CliRun result =
                    run(folder, std::string(command.name), {std::string(option.name), value});
                EXPECT_EQ(result.status, CliUsage) << result.messages;
                EXPECT_NE(result.messages.find(std::string(option.name)), std::string::npos)
                    << result.messages;
                // Nothing was written: the folder holds the two files it had.
                const auto entries =
                    std::distance(std::filesystem::directory_iterator(folder.path()),
                                  std::filesystem::directory_iterator());
                EXPECT_EQ(entries, 2) << result.messages;
            }
        }
    }
}

}  // namespace
}  // namespace pelgor

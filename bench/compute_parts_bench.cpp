// Where the time of one computation goes: each round of the catalogue
// normalization, the sheet normalization, the reading and lookups, the pure
// stages and, as what is left of the whole command, writing the listing and
// the result file. Run on a folder holding a typed catalogue and sheet (as
// bench/compute_bench.sh --generate writes them):
//
//     compute_parts_bench DIR
//
// The folder's files are copied to scratch folders; DIR is not changed.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "cli/console_window.hpp"
#include "commands/handler_table.hpp"
#include "compute/traverse_inputs.hpp"
#include "files/file_names.hpp"
#include "files/folder_traverse_reading.hpp"
#include "form/main_form.hpp"
#include "form/working_directory.hpp"
#include "traverse/compass_rule.hpp"

namespace {

using namespace pelgor;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

template <typename F>
double timed(F&& f) {
    const auto start = Clock::now();
    f();
    return secondsSince(start);
}

// A session on a scratch copy of the typed files.
struct ScratchSession {
    explicit ScratchSession(const std::filesystem::path& source)
        : folder(std::filesystem::temp_directory_path() / "pelgor-parts-bench"),
          window(messages, false),
          form(window, handlerTable()) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        for (const auto name : {CatalogueFile, SheetFile}) {
            std::filesystem::copy_file(source / name, folder / name);
        }
        form.FormCreate();
        form.session.WorkingDirectory = folder.string();
        EnableSessionCommands(form);
    }
    ~ScratchSession() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::ostringstream messages;
    ConsoleWindow window;
    MainForm form;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: compute_parts_bench DIR\n";
        return 64;
    }
    const std::filesystem::path source = argv[1];

    double whole = 0;
    {
        ScratchSession session(source);
        whole = timed([&] { session.form.click(Control::Button3); });
    }
    ScratchSession session(source);
    MainForm& form = session.form;
    const double round1 = timed([&] { form.click(Control::Button7); });
    const double round2 = timed([&] { form.click(Control::Button7); });
    const double round3 = timed([&] { form.click(Control::Button7); });
    const double sheet = timed([&] { form.click(Control::Button8); });
    Traverse traverse;
    const double reading = timed([&] {
        traverse = readTraverseSheet(form);
        const CatalogueLookups lookups = controlPointLookups(form, traverse);
        lookUpControlPoints(form.window, lookups, controlPointsOf(traverse));
    });
    const double stages = timed([&] { (void)adjustByCompassRule(traverse, defaultTolerances()); });
    const double accounted = round1 + round2 + round3 + 3 * sheet + 3 * reading + stages;

    const auto line = [&](const char* what, double seconds) {
        std::printf("%-52s %7.3f s %5.1f %%\n", what, seconds, 100 * seconds / whole);
    };
    std::printf("%-52s %7.3f s\n", "the whole computation", whole);
    line("catalogue normalization, round 1 (typed)", round1);
    line("catalogue normalization, round 2 (unchanged)", round2);
    line("catalogue normalization, round 3 (unchanged)", round3);
    line("sheet normalization, 3 rounds", 3 * sheet);
    line("reading the sheet and the lookups, 3 stages", 3 * reading);
    line("the three compass-rule stages (the walks)", stages);
    line("the rest: the listing, the result file, the panes", whole - accounted);
    std::printf("ratio of the computation to one catalogue normalization: %.2f\n", whole / round1);
    return 0;
}

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "core/text.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::runPelgorCli;
using testing::TempFolder;

const std::vector<std::string> Sheets = {"Thdat_01.txt", "Thdat_02.txt", "Thdat_03.txt"};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string loneCr(const std::string& text) {
    return replaced(replaced(text, "\r\n", "\r"), "\n", "\r");
}

struct SystemFolder {
    SystemFolder() {
        for (const std::string& name :
             {std::string("Obcat.txt"), Sheets[0], Sheets[1], Sheets[2]}) {
            folder.write(name, testing::readTestData("network/system-1/" + name));
        }
    }
    void edit(const std::string& name, const std::function<std::string(std::string)>& change) {
        folder.write(name, change(folder.read(name)));
    }
    testing::CliRun network(std::vector<std::string> options = {}) const {
        std::vector<std::string> words = {"network", folder.path().string()};
        words.insert(words.end(), Sheets.begin(), Sheets.end());
        words.insert(words.end(), options.begin(), options.end());
        return runPelgorCli(words);
    }
    TempFolder folder;
};

// The catalogue and the sheets are read as the single traverse's
// normalizations read them, in memory: the catalogue's count line may be
// missing (its first line is then a point), any line end is a line end,
// and a typing error is refused naming the sheet and the line; the files
// themselves stay as they were.
TEST(NetworkInputs, AreReadWithTheNormalizationsChecks) {
    SystemFolder reference;
    ASSERT_EQ(reference.network().status, CliCompleted);
    const std::string coordinates = reference.folder.read("Pelgor_net.txt");

    struct Case {
        const char* name;
        const char* file;
        std::function<std::string(std::string)> change;
        int status;
        std::vector<std::string> said;  // in the messages; none: computed as the reference
    };
    const auto line = [](const char* from, const char* to) {
        return [=](std::string text) { return replaced(std::move(text), from, to); };
    };
    const std::vector<Case> cases = {
        {"catalogue without its count line",
         "Obcat.txt",
         [](std::string text) {
             text.erase(0, text.find('\n') + 1);
             return text;
         },
         CliCompleted,
         {}},
        {"catalogue with lone CR", "Obcat.txt", loneCr, CliCompleted, {}},
        {"sheet with lone CR", "Thdat_01.txt", loneCr, CliCompleted, {}},
        {"minutes out of range",
         "Thdat_01.txt",
         line("181  17  48,4", "181  85  48,4"),
         CliStopped,
         {"строка 4 файла Thdat_01.txt", "минуты 85"}},
        {"seconds out of range",
         "Thdat_01.txt",
         line("181  17  48,4", "181  17  72,3"),
         CliStopped,
         {"строка 4 файла Thdat_01.txt"}},
        {"degrees out of range",
         "Thdat_01.txt",
         line("181  17  48,4", "532  17  48,4"),
         CliStopped,
         {"строка 4 файла Thdat_01.txt"}},
        {"a number too many",
         "Thdat_01.txt",
         line("181  17  48,4", "181  17  48,4 5"),
         CliStopped,
         {"Thdat_01.txt", "строка 4"}},
        {"a name the catalogue cannot hold",
         "Thdat_01.txt",
         line("S1_2 ", "S1.2 "),
         CliStopped,
         {"файла Thdat_01.txt", "S1.2"}},
        {"a number no double holds",
         "Thdat_01.txt",
         line("365.120", "1e400"),
         CliStopped,
         {"Thdat_01.txt", "строка 5"}},
        {"a catalogue line that is no point",
         "Obcat.txt",
         line("K2 ", "K2 x "),
         CliStopped,
         {"Obcat.txt", "строка 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SystemFolder system;
        system.edit(c.file, c.change);
        const std::string input = system.folder.read(c.file);
        const auto run = system.network();
        EXPECT_EQ(run.status, c.status) << run.messages;
        for (const std::string& words : c.said) {
            EXPECT_NE(run.messages.find(words), std::string::npos) << run.messages;
        }
        if (c.said.empty()) {
            EXPECT_EQ(system.folder.read("Pelgor_net.txt"), coordinates);
        } else {
            EXPECT_FALSE(system.folder.has("Pelgor_net.txt"));
        }
        EXPECT_EQ(system.folder.read(c.file), input);
    }
}

// A nodal point's name longer than the result files hold is refused before
// the computation: cut to 8 bytes, two names would become one.
TEST(NetworkInputs, RefusesANewNameTheResultsCannotHold) {
    SystemFolder system;
    for (const std::string& sheet : Sheets) {
        system.edit(sheet, [](std::string text) { return replaced(text, "N1 ", "NODE0001A "); });
    }
    const auto run = system.network();
    EXPECT_EQ(run.status, CliStopped);
    EXPECT_NE(run.messages.find("NODE0001A"), std::string::npos) << run.messages;
    EXPECT_NE(run.messages.find("8 байт"), std::string::npos) << run.messages;
    EXPECT_FALSE(system.folder.has("Pelgor_net.txt"));
}

// The names the catalogue lacks that the system takes as new points are
// said: at the head of the listing and on standard error, so that a slip in
// a control point's name is seen.
TEST(NetworkInputs, NamesThePointsTheCatalogueLacks) {
    SystemFolder system;
    const auto run = system.network();
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    const std::string said = "Нет в каталоге Obcat.txt: узловые точки N1";
    EXPECT_NE(run.messages.find(said), std::string::npos) << run.messages;
    const std::string listing = system.folder.read("Thlst_net.txt");
    EXPECT_NE(listing.substr(0, 400).find(said), std::string::npos) << listing.substr(0, 400);
}

// A catalogue or a sheet that is a folder or a pipe (or links to one) is
// named for what it is, never waited for, and nothing is written.
TEST(NetworkInputs, NamesWhatAnInputIsWhenItIsNoFile) {
    const struct {
        const char* file;
        bool pipe;
        bool throughLink;
        const char* said;
    } cases[] = {
        {"Thdat_02.txt", true, false, "Лист Thdat_02.txt не прочитан: это именованный канал"},
        {"Thdat_03.txt", false, true, "Лист Thdat_03.txt не прочитан: это каталог"},
        {"Obcat.txt", false, false, "Файл Obcat.txt не прочитан: это каталог"},
        {"Obcat.txt", true, true, "Файл Obcat.txt не прочитан: это именованный канал"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        SystemFolder system;
        const auto node = system.folder / (c.throughLink ? "node" : c.file);
        std::filesystem::remove(system.folder / c.file);
        if (c.pipe) {
            ASSERT_EQ(::mkfifo(node.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(node);
        }
        if (c.throughLink) {
            std::filesystem::create_symlink("node", system.folder / c.file);
        }
        const auto run = system.network();
        EXPECT_EQ(run.status, CliStopped);
        EXPECT_NE(run.messages.find(c.said), std::string::npos) << run.messages;
        EXPECT_FALSE(system.folder.has("Pelgor_net.txt"));
    }
}

// The system's points in the catalogue, as "Точки в каталог" puts them
// there: with the record beside it that names them they are new points
// again and come out the same; without it a station on a catalogue point is
// refused, naming the way out.
TEST(NetworkInputs, ComputesAgainWithItsPointsInTheCatalogue) {
    SystemFolder system;
    ASSERT_EQ(system.network().status, CliCompleted);
    const std::string coordinates = system.folder.read("Pelgor_net.txt");
    const std::string newPoints = coordinates.substr(coordinates.find("\r\n") + 2);
    system.edit("Obcat.txt", [&](std::string text) { return text + newPoints; });

    auto run = system.network();
    EXPECT_EQ(run.status, CliStopped);
    EXPECT_NE(run.messages.find("станция S1_1 — это пункт каталога; "), std::string::npos)
        << run.messages;
    EXPECT_NE(run.messages.find(". Удалите пункт S1_1 из каталога Obcat.txt или восстановите "
                                "каталог из его копии obcat.bak"),
              std::string::npos)
        << run.messages;

    std::string record;
    for (const std::string& line : splitLines(newPoints)) {
        record += line.substr(0, 8) + "\t\r\n";  // the name's field, no sheet
    }
    system.folder.write("Obcat_net.txt", record);
    run = system.network();
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    EXPECT_EQ(system.folder.read("Pelgor_net.txt"), coordinates);
}

// Weights outside their range are named with the option's quantity and
// its range, as adjust names them.
TEST(NetworkInputs, NamesAWeightOutOfItsRange) {
    for (const char* sigma : {"1e-300", "1e300"}) {
        SystemFolder system;
        const auto run = system.network({"--sigma-angle", sigma});
        EXPECT_EQ(run.status, CliStopped) << sigma;
        EXPECT_NE(run.messages.find("СКО измерения углов"), std::string::npos) << run.messages;
        EXPECT_NE(run.messages.find("вне допустимых пределов"), std::string::npos) << run.messages;
    }
}

}  // namespace
}  // namespace pelgor

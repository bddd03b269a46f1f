/*
 * Runs the rigorous adjustment from the command line and checks its JSON, its listing, its
 * refusals and the two commands that use the same result, export and diagnose. A test copies a
 * reference traverse into a temporary folder, runs adjust and parses out.json or reads
 * Pelgor_mnk.txt. The numbers are judged by expectAgreement against stored expectations. The
 * export and diagnose tests run adjust first, because it leaves the input files normalized for the
 * command that follows.
 */
#include "cli/adjust_tool.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "cli/cli_dispatcher.hpp"
#include "core/text.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "traverse/adjustment_reference.hpp"

namespace pelgor {
namespace {

// Keeps empty fields, which a column count depends on: "a;;b" gives "a", "" and "b", and a
// separator at the end gives one more empty field. A line without a separator comes back as a
// single field.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (std::size_t at = line.find(';'); at != std::string::npos; at = line.find(';', from)) {
        fields.push_back(line.substr(from, at - from));
        from = at + 1;
    }
    fields.push_back(line.substr(from));
    return fields;
}

using testing::runPelgorCli;

class AdjustCommand : public ::testing::Test {
  protected:
    // Overwrites both input files, so a loop over the references can use one folder. Output files
    // of the traverse before stay until the next run replaces them.
    void copyReference(const std::string& name) {
        for (const char* file : {"Obcat.txt", "Thdat.txt"}) {
            folder.write(file, testing::readTestData("adjustment/" + name + "/" + file));
        }
    }

    std::string dir() const { return folder.path().string(); }
    std::string json() const { return (folder / "out.json").string(); }

    testing::TempFolder folder;
};

TEST_F(AdjustCommand, AgreesWithEveryReferenceThroughItsJson) {
    for (const auto& name : testing::referenceTraverses()) {
        SCOPED_TRACE(name);
        copyReference(name);
        const auto expected = testing::referenceExpectation(name);
        // The weights come from the expectation itself, so program and reference adjust with the
        // same σ. dump writes a number so that it reads back as the same double. Of the two
        // distance values, the first is the constant part in mm and the second the part in mm per
        // km.
        const auto run =
            runPelgorCli({"adjust", dir(), "--sigma-angle", expected["sigma_angle"].dump(),
                          "--sigma-distance", expected["sigma_distance"][0].dump(), "--sigma-ppm",
                          expected["sigma_distance"][1].dump(), "--json", json()});
        ASSERT_EQ(run.status, CliCompleted) << run.messages;
        const auto actual = nlohmann::json::parse(folder.read("out.json"));
        testing::expectAgreement(expected, actual);
        EXPECT_NE(run.out.find("Pelgor_mnk.txt"), std::string::npos);
    }
}

TEST_F(AdjustCommand, JsonHoldsExactlyTheAgreedKeys) {
    copyReference("example");
    ASSERT_EQ(runPelgorCli({"adjust", dir(), "--json", json()}).status, CliCompleted);
    const auto actual = nlohmann::json::parse(folder.read("out.json"));
    // The library holds an object's keys in sorted order, so the expected lists are alphabetical
    // and say nothing of the order in the file. Comparing whole lists makes an added key fail as
    // well as a lost one.
    const auto keys = [](const nlohmann::json& object) {
        std::vector<std::string> names;
        for (const auto& [key, value] : object.items()) {
            names.push_back(key);
        }
        return names;
    };
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keys(actual), (Keys{"angles", "dof", "legs", "m0", "m0_test", "sigma_angle",
                                  "sigma_distance", "stations"}));
    EXPECT_EQ(keys(actual["stations"][0]),
              (Keys{"a", "alpha", "b", "dx", "dy", "mx", "my", "name", "x", "y"}));
    // Here v is the correction, r the redundancy share of the measurement and w the correction
    // divided by σ · √r. The angle at T8 in the listing test shows it: −2.49 / (2 · √0.188) =
    // −2.87.
    EXPECT_EQ(keys(actual["angles"][0]), (Keys{"r", "station", "v", "w"}));
    EXPECT_EQ(keys(actual["legs"][0]), (Keys{"from", "r", "to", "v", "w"}));
    // A traverse tied at both ends gives three conditions, one for the angles and two for the
    // coordinates.
    EXPECT_EQ(actual["dof"], 3);
    EXPECT_EQ(actual["m0_test"], "pass");  // m0 = 0.72
    // The example's weights are those the default tolerances imply.
    EXPECT_EQ(actual["sigma_angle"], 10.0);
    EXPECT_EQ(actual["sigma_distance"][0], 0.0);
    testing::expectAgreement(testing::referenceExpectation("example"), actual);
    // The compass rule of the example differs from the rigorous result by
    // millimetres.
    for (const auto& station : actual["stations"]) {
        // The shift is in metres, so the two results may lie up to 20 mm apart.
        EXPECT_LT(std::hypot(station["dx"].get<double>(), station["dy"].get<double>()), 0.02);
    }
}

TEST_F(AdjustCommand, ListingIsRussianFixedColumnsWithCrLf) {
    copyReference("random-3");
    ASSERT_EQ(runPelgorCli({"adjust", dir(), "--sigma-angle", "2", "--sigma-distance", "1",
                            "--sigma-ppm", "1"})
                  .status,
              CliCompleted);
    const std::string listing = folder.read("Pelgor_mnk.txt");
    const auto lines = splitLines(listing);
    // Every line ends with CR LF and none holds a bare LF or CR.
    std::size_t crlf = 0;
    // The search goes on two bytes further, past the pair just found.
    for (std::size_t at = listing.find("\r\n"); at != std::string::npos;
         at = listing.find("\r\n", at + 2)) {
        ++crlf;
    }
    EXPECT_EQ(crlf, lines.size());
    EXPECT_EQ(listing.substr(listing.size() - 2), "\r\n");
    // Searches the whole listing as one text. A pattern that begins and ends with CR LF therefore
    // pins down a complete line, blanks included.
    const auto has = [&](const std::string& text) {
        return listing.find(text) != std::string::npos;
    };
    EXPECT_TRUE(has("СКО единицы веса m0 = 2.089\r\n")) << listing;
    EXPECT_TRUE(has("m0 больше верхней границы: измерения хуже, чем предполагают принятые СКО"));
    // The σ values given as options must come back in the listing with two decimals.
    EXPECT_TRUE(has("  углов: 2.00 сек.\r\n  линий длиной S: 1.00 мм + 1.00 мм/км * S\r\n"));
    // Legs of a millimetre's σ that do not fit: many of them alike.
    EXPECT_TRUE(
        has("Наибольшая нормированная поправка |w| = 3.61 больше 3.29:\r\n"
            "вероятная грубая ошибка в одном из измерений, |w| которых отличаются\r\n"
            "меньше чем на 10 % (по одному ходу их не различить):\r\n"
            "  линия T1 – T2\r\n"))
        << listing;
    EXPECT_TRUE(has("равны им, умноженным на m0 = 2.089"));
    // Fields count bytes: a Cyrillic name of 5 bytes takes 3 blanks.
    EXPECT_TRUE(
        has("\r\n   пт7   3119404.756  20495306.777  0.0042  0.0026  0.0050  0.0043  0.0025 "
            " 166.90  -0.0118   0.0038\r\n"))
        << listing;
    EXPECT_TRUE(has("Слабый пункт хода (наибольшая M): T10, M = 0.0060 м\r\n"));
    // The angle at T8 with its v, r and w in their columns.
    EXPECT_TRUE(has("\r\n      T8   143 51  16.0     -2.49   0.188   -2.87\r\n")) << listing;
}

TEST_F(AdjustCommand, RunsTheNormalizationsFirst) {
    copyReference("example");
    // A typed sheet: blanks and a decimal comma the sheet normalization tidies.
    std::string sheet = folder.read("Thdat.txt");
    // The 20 characters replaced are exactly the text searched for. If the sheet did not hold it,
    // find would give npos and replace would throw, so the test cannot go on with an unedited
    // sheet.
    sheet.replace(sheet.find("  pp1111  56 25 48.1"), 20, "pp1111 56 25 48,1");
    folder.write("Thdat.txt", sheet);
    const auto run = runPelgorCli({"adjust", dir(), "--json", json()});
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    testing::expectAgreement(testing::referenceExpectation("example"),
                             nlohmann::json::parse(folder.read("out.json")));
    // The backup shows that the sheet was rewritten before the adjustment, not just read more
    // leniently.
    EXPECT_TRUE(folder.has("Thdat.bak"));
}

// One refused command line. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores; the message is a fragment to look for, not the whole text.
struct StatusCase {
    const char* name;
    std::vector<std::string> options;
    int status;
    const char* message;
};

// Joins the parameter interface to the fixture, so that the cases can use its folder and
// copyReference.
class AdjustStatus : public AdjustCommand, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(AdjustStatus, RefusesWithItsStatusAndWritesNothing) {
    copyReference("example");
    std::vector<std::string> arguments = {"adjust", dir()};
    // The options come last, so a case such as "--json" ends the command line and has no word
    // after it to take as its value.
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const auto run = runPelgorCli(arguments);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.messages.find(GetParam().message), std::string::npos) << run.messages;
    EXPECT_FALSE(folder.has("Pelgor_mnk.txt"));
}

// A number that can be read but makes no usable weight stops the command; one that cannot be read
// as a finite number is wrong usage, and 1e400 belongs there because it overflows a double. An
// angular tolerance of 0 ends in the same message as a σ of 0, since the default σ follows from
// the tolerance. A constant part of −500 mm is noticed only at a line, so its message names the
// first leg. "--sigma" begins three valid names but is not taken as short for one.
INSTANTIATE_TEST_SUITE_P(
    Options, AdjustStatus,
    ::testing::Values(
        StatusCase{"angle_sigma_zero",
                   {"--sigma-angle", "0"},
                   CliStopped,
                   "СКО измерения углов должна быть больше 0"},
        StatusCase{"zero_angular_tolerance",
                   {"--angular", "0"},
                   CliStopped,
                   "СКО измерения углов должна быть больше 0"},
        StatusCase{"negative_constant_part",
                   {"--sigma-distance", "-500"},
                   CliStopped,
                   "СКО линии pp1111 – T1"},
        StatusCase{"angle_sigma_tiny",
                   {"--sigma-angle", "1e-300"},
                   CliStopped,
                   "СКО измерения углов 1e-300″ вне допустимых пределов"},
        StatusCase{"angle_sigma_huge",
                   {"--sigma-angle", "1e300"},
                   CliStopped,
                   "СКО измерения углов 1e+300″ вне допустимых пределов"},
        StatusCase{"ppm_huge",
                   {"--sigma-ppm", "1e160"},
                   CliStopped,
                   "Часть СКО линий на километр 1e+160 мм/км вне допустимых пределов"},
        StatusCase{"constant_part_huge",
                   {"--sigma-distance", "1e200"},
                   CliStopped,
                   "Постоянная часть СКО линий 1e+200 мм"},
        StatusCase{
            "nan", {"--sigma-angle", "nan"}, CliUsage, "у параметра --sigma-angle нет числа"},
        StatusCase{"infinity", {"--sigma-ppm", "inf"}, CliUsage, "у параметра --sigma-ppm"},
        StatusCase{"too_large", {"--rel", "1e400"}, CliUsage, "у параметра --rel"},
        StatusCase{"no_value", {"--json"}, CliUsage, "у параметра --json нет файла"},
        StatusCase{"unknown_option", {"--sigma"}, CliUsage, "неизвестный параметр --sigma"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder is filled step by step, and each run gets one stage further: no folder, then a sheet
// without a catalogue, then a catalogue without a point of the sheet. Only the missing folder
// counts as a failure; the other two are expected stops.
TEST_F(AdjustCommand, MissingFilesAndFolders) {
    const auto noFolder = runPelgorCli({"adjust", (folder / "none").string()});
    EXPECT_EQ(noFolder.status, CliFailed);
    EXPECT_NE(noFolder.messages.find("не найден"), std::string::npos);
    folder.write("Thdat.txt", testing::readTestData("adjustment/example/Thdat.txt"));
    const auto noCatalogue = runPelgorCli({"adjust", dir()});
    EXPECT_EQ(noCatalogue.status, CliStopped);
    EXPECT_NE(noCatalogue.messages.find("В каталоге нет файла Obcat.txt"), std::string::npos)
        << noCatalogue.messages;
    // The catalogue is well formed but holds only pp2222, so what is missing is pp1111, the point
    // the sheet starts from.
    folder.write("Obcat.txt", "     1\r\n  pp2222 593951.780 2325309.070  205.321\r\n");
    const auto noPoint = runPelgorCli({"adjust", dir()});
    EXPECT_EQ(noPoint.status, CliStopped);
    EXPECT_NE(noPoint.messages.find("pp1111"), std::string::npos) << noPoint.messages;
}

// export --adjusted writes what adjust computes: the CSV read back holds the
// JSON's coordinates, accuracies and ellipses to the CSV's decimals.
TEST_F(AdjustCommand, AdjustedExportReadsBackAsTheJson) {
    for (const auto& name : testing::referenceTraverses()) {
        SCOPED_TRACE(name);
        copyReference(name);
        // adjust normalizes the files, as the computation leaves them for export.
        ASSERT_EQ(runPelgorCli({"adjust", dir(), "--json", json()}).status, CliCompleted);
        const auto expected = nlohmann::json::parse(folder.read("out.json"));
        const auto run = runPelgorCli({"export", dir(), "--adjusted", "--control"});
        ASSERT_EQ(run.status, CliCompleted) << run.messages;

        const auto lines = splitLines(folder.read("Pelgor.csv"));
        ASSERT_EQ(lines.at(0), "Пункт;X;Y;H;Тип;mX;mY;a;b;Направление a");
        const auto& stations = expected["stations"];
        ASSERT_EQ(lines.size(), 1 + 4 + stations.size());
        // A control point has no accuracies, so its last five columns are empty but still present.
        EXPECT_TRUE(lines[1].ends_with(";исходный;;;;;")) << lines[1];
        for (std::size_t i = 0; i < stations.size(); ++i) {
            const auto fields = splitFields(lines[5 + i]);
            // Ten fields match the ten headings, so the column numbers below can be used without a
            // further check.
            ASSERT_EQ(fields.size(), 10u) << lines[5 + i];
            const auto& s = stations[i];
            EXPECT_EQ(fields[0], s["name"].get<std::string>());
            EXPECT_EQ(fields[4], "ход");
            const struct {
                std::size_t column;
                const char* key;
                double unit;  // half the last decimal
            } checks[] = {{1, "x", 5e-4}, {2, "y", 5e-4}, {5, "mx", 5e-5},   {6, "my", 5e-5},
                          {7, "a", 5e-5}, {8, "b", 5e-5}, {9, "alpha", 5e-3}};
            for (const auto& c : checks) {
                // Rounding to the last decimal may shift a value by exactly half of it. The factor
                // 1.001 leaves room for the floating-point error in such a case: 0.0005 becomes
                // 0.0005005.
                EXPECT_NEAR(std::stod(fields[c.column]), s[c.key].get<double>(), c.unit * 1.001)
                    << c.key << " of " << fields[0];
            }
        }
    }
}

TEST_F(AdjustCommand, DiagnoseStatesTheRigorousFindingBesideTheOther) {
    copyReference("random-3");
    ASSERT_EQ(runPelgorCli({"adjust", dir()}).status, CliCompleted);
    const auto run = runPelgorCli({"diagnose", dir()});
    ASSERT_EQ(run.status, CliCompleted) << run.messages;
    const auto lines = splitLines(run.out);
    // The finding is located by its opening words, and the lines after it are then read by their
    // distance from it. Each step is checked against the end before it is dereferenced.
    const auto rigorous = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("МНК: слабый пункт ");
    });
    ASSERT_NE(rigorous, lines.end()) << run.out;
    EXPECT_NE(rigorous, lines.begin());  // the existing finding comes first
    // The group with the largest |w|, each with its w.
    ASSERT_NE(rigorous + 1, lines.end());
    EXPECT_TRUE((rigorous + 1)->starts_with("МНК: ")) << *(rigorous + 1);
    EXPECT_NE((rigorous + 1)->find("|w| = "), std::string::npos) << *(rigorous + 1);
    ASSERT_NE(rigorous + 2, lines.end());
    EXPECT_NE((rigorous + 2)->find(", w = "), std::string::npos) << *(rigorous + 2);
}

}  // namespace
}  // namespace pelgor

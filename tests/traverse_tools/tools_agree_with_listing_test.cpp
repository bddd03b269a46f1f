// The tools (blunder location, sketch, exports) take the traverse of the
// last computation, or compute the folder's traverse through the same
// stages: either way they show the listing's and the result file's digits.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "compute/listing_sections.hpp"
#include "compute/traverse_files.hpp"
#include "core/text.hpp"
#include "form/working_directory.hpp"
#include "formats/csv_format.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"
#include "traverse_tools/blunder_location.hpp"
#include "traverse_tools/example_traverse.hpp"
#include "traverse_tools/finding_text.hpp"
#include "traverse_tools/folder_traverse.hpp"
#include "traverse_tools/sketch_model.hpp"

namespace pelgor {
namespace {

using testing::AngleRow;

// Splits at blanks only and drops empty pieces, so columns padded to any width give the same
// words: "  T3  195 " gives "T3" and "195". Bytes other than a blank are kept as they are, which
// leaves Cyrillic names whole.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> result;
    std::string word;
    for (const char c : line) {
        if (c == ' ') {
            if (!word.empty()) {
                result.push_back(word);
            }
            word.clear();
        } else {
            word += c;
        }
    }
    // A last word with no blank after it has not been stored by the loop.
    if (!word.empty()) {
        result.push_back(word);
    }
    return result;
}

// Applied to degrees, minutes and seconds separately, so the sign is dropped whichever of the
// three carries it.
std::string withoutMinus(std::string text) {
    return text.starts_with('-') ? text.substr(1) : text;
}

// The misclosures as section 2 of the listing prints them, in the form the
// finding text gives them.
struct ListingFigures {
    std::string angular;  // d°mm'ss.s", unsigned
    std::string linear;   // f(abs) with three decimals
};

// Takes the figures by their place in the summary lines. The at() calls throw when a section, line
// or word is absent, so a changed listing layout fails the test instead of yielding wrong figures.
ListingFigures listingFigures(std::string_view listing) {
    const auto section = testing::listingSections(listing).at(1);
    const auto summary = testing::summaryAndWarnings(section);
    // S1: "mb =" d m s "P =" ...; a blank parts every figure from the next.
    const std::string& s1 = summary.at(0);
    // The label's width, leading blanks included, is skipped so that only the figures up to "P ="
    // are split into words.
    const std::size_t start = std::string("      mb =").size();
    const auto dms = words(s1.substr(start, s1.find("P =") - start));
    const std::string degrees = withoutMinus(dms.at(0));
    const std::string minutes = withoutMinus(dms.at(1));
    const std::string seconds = withoutMinus(dms.at(2));
    ListingFigures figures;
    // Blank-padded parts become zero-padded ones, minutes to two characters and seconds to four:
    // the words 0, 5 and 7.3 become 0°05'07.3".
    figures.angular = degrees + "°" + (minutes.size() < 2 ? "0" : "") + minutes + "'" +
                      (seconds.size() < 4 ? "0" : "") + seconds + "\"";
    const auto s4 = words(summary.at(3));
    figures.linear = s4.at(2);  // "f(abs)", "=", the figure
    return figures;
}

struct Case {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    std::string name;
    std::function<void(const testing::TempFolder&)> write;
};

// GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of the
// struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// An empty from leaves the example sheet as it is; otherwise its first occurrence is replaced. If
// from is not in the sheet, find gives npos and replace throws, so a blunder case cannot quietly
// run on unaltered data.
void writeExample(const testing::TempFolder& folder, const std::string& from = "",
                  const std::string& to = "") {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    std::string sheet = testing::readTestData("example/Thdat.normal.txt");
    if (!from.empty()) {
        sheet.replace(sheet.find(from), from.size(), to);
    }
    folder.write("Thdat.txt", sheet);
}

const Case Cases[] = {
    {"example", [](const auto& folder) { writeExample(folder); }},
    {"angle_blunder_at_T3",
     [](const auto& folder) {
         // One degree is added. The replacement is as long as the original, which keeps the
         // sheet's columns in place.
         writeExample(folder, "      T3 195 12  0.0", "      T3 196 12  0.0");
     }},
    {"line_blunder_T2_T3",
     [](const auto& folder) {
         // Half a metre is added to one distance, again without changing the width.
         writeExample(folder, "                     71.414", "                     71.914");
     }},
    {"no_stations",
     [](const auto& folder) {
         folder.write(
             "Obcat.txt",
             testing::normalCatalogue(
                 {{"o", -100, 0.004}, {"s", 0, 0}, {"e", 50.0123, 0.0031}, {"q", 150, 0}}));
         // The smallest traverse: a single leg, with an empty station list and one distance. Going
         // straight on for 50 m from s at (0, 0) ends about 12 mm short of e, so there is still a
         // misclosure to report.
         folder.write("Thdat.txt", testing::normalSheet("o", {"s", 180, 0, 7.3}, {}, {50},
                                                        {"e", 180, 0, 11.9}, "q"));
     }},
    {"bend_with_long_names",
     [](const auto& folder) {
         // Leaving the seconds aside, the walk goes from (1100, 2000) north to (1150, 2000), east
         // to (1150, 2100.011) and north to (1200.004, 2100.011). That is a few centimetres off
         // the known Реп3, so both fx and fy are nonzero.
         folder.write("Obcat.txt", testing::normalCatalogue({{"Реп1", 1000, 2000},
                                                             {"Реп2", 1100, 2000},
                                                             {"Реп3", 1200.031, 2099.962},
                                                             {"Реп4", 1200, 2300}}));
         folder.write("Thdat.txt",
                      testing::normalSheet("Реп1", {"Реп2", 180, 0, 12.0},
                                           {{"BazaKZM0", 270, 0, 0}, {"T2", 90, 0, 3.5}},
                                           {50, 100.011, 50.004}, {"Реп3", 270, 0, 0}, "Реп4"));
     }},
};

class ToolsAgreeWithTheListing : public testing::FormFixture,
                                 public ::testing::WithParamInterface<Case> {};

TEST_P(ToolsAgreeWithTheListing, SessionAndFolderShowTheListingsDigits) {
    // The input files have to be in the folder before it is chosen and the computation is run.
    GetParam().write(folder);
    chooseFolder();
    EnableSessionCommands(form);
    // Everything below reads what this press leaves behind, the session's traverse and the files
    // Thlst.txt and Pelgor.txt, so the test stops here if it did not complete.
    ASSERT_EQ(form.press(Control::Button3), ClickOutcome::Completed);
    const auto session = form.session.LastComputation;
    ASSERT_TRUE(session);
    // A second computation from the same input files, made without the form's session.
    const ComputedTraverse fromFolder = testing::computedFolder(folder);

    // The finding states the listing's misclosures, from either source.
    const auto lines = findingLines(locateBlunder(*session));
    EXPECT_EQ(lines, findingLines(locateBlunder(fromFolder)));
    const ListingFigures listed = listingFigures(folder.read("Thlst.txt"));
    // The angular figure may stand anywhere in its line, while the linear one below has to open
    // its line right after the fixed words.
    EXPECT_NE(lines.at(0).find(listed.angular), std::string::npos)
        << lines.at(0) << " / " << listed.angular;
    EXPECT_EQ(lines.at(1).find("Линейная невязка " + listed.linear + " м"), 0u)
        << lines.at(1) << " / " << listed.linear;
    EXPECT_EQ(buildSketch(*session, locateBlunder(*session), 800, 600).legend,
              buildSketch(fromFolder, locateBlunder(fromFolder), 800, 600).legend);

    // The exported stations are the result file's, digit for digit.
    const auto result = splitLines(folder.read("Pelgor.txt"));
    const auto csv = splitLines(traverseCsv(traversePoints(*session), false));
    // Equal line counts also keep csv[i] within range in the loop.
    ASSERT_EQ(csv.size(), result.size());
    // The first line of either file is not compared. After it, a result row's first three words,
    // joined by semicolons and followed by the constant last two columns, must equal the exported
    // row exactly; comparing text catches a difference in rounding or in the number of decimals.
    for (std::size_t i = 1; i < result.size(); ++i) {
        const auto fields = words(result[i]);
        EXPECT_EQ(csv[i], fields.at(0) + ";" + fields.at(1) + ";" + fields.at(2) + ";0.000;ход");
    }
    EXPECT_EQ(traverseCsv(traversePoints(fromFolder), true),
              traverseCsv(traversePoints(*session), true));
}

INSTANTIATE_TEST_SUITE_P(Traverses, ToolsAgreeWithTheListing, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace pelgor

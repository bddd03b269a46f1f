/*
 * Checks the command-line program from its arguments to its exit status. The PelgorCli tests go
 * through run on a temporary folder and compare status, output, messages and files: 0 is a
 * completed command, 1 an expected stop, 2 an input or output error or a missing folder, and 64
 * wrong usage. The ReadingTheCommandLine tests stop one step earlier. They hand readCommandLine a
 * small command table of their own and get back either a CliInvocation or the text of the problem,
 * so no command is run.
 */
#include "cli/cli_dispatcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli_commands.hpp"
#include "core/file_system.hpp"
#include "core/program_version.hpp"
#include "form/form_design.hpp"
#include "support/cli_run.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::CliRun;
constexpr auto run = testing::runPelgorCli;

class PelgorCli : public ::testing::Test {
  protected:
    std::string dir() const { return folder.path().string(); }

    testing::TempFolder folder;
};

TEST_F(PelgorCli, NormalizesTheTestExampleLikeTheWindow) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));

    // The folder is given with a slash at its end here and without one for the sheet below; both
    // spellings must work.
    const CliRun catalogue = run({"normalize-catalogue", dir() + "/"});
    EXPECT_EQ(catalogue.status, 0);
    EXPECT_EQ(catalogue.messages, "");
    EXPECT_EQ(folder.read("Obcat.txt"), testing::readTestData("example/Obcat.normal.txt"));

    const CliRun sheet = run({"normalize-sheet", dir()});
    EXPECT_EQ(sheet.status, 0);
    EXPECT_EQ(sheet.messages, "");
    EXPECT_EQ(folder.read("Thdat.txt"), testing::readTestData("example/Thdat.normal.txt"));
}

TEST_F(PelgorCli, AnExpectedStopIsStatusOneWithItsMessage) {
    const CliRun missing = run({"normalize-catalogue", dir()});
    EXPECT_EQ(missing.status, 1);
    // Compared whole, with the empty line that follows the message.
    EXPECT_EQ(missing.messages, "В каталоге нет файла Obcat.txt\n\n");

    // Two lines are too few for a sheet. That is a fault of structure, so it is an expected stop
    // with status 1, and the file stays as typed.
    folder.write("Thdat.txt", "A\r\nB 1 2 3\r\n");
    const CliRun refused = run({"normalize-sheet", dir()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.messages.find("непустых строк 2"), std::string::npos) << refused.messages;
    EXPECT_EQ(folder.read("Thdat.txt"), "A\r\nB 1 2 3\r\n");
}

TEST_F(PelgorCli, AnInputOutputErrorOrAMissingFolderIsStatusTwo) {
    folder.write("Thdat.txt", "A\r\nB 1 2 x\r\n10\r\nC 4 5 6\r\nD\r\n");
    const CliRun unreadable = run({"normalize-sheet", dir()});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_NE(unreadable.messages.find("\"Thdat.txt\", строка 2"), std::string::npos)
        << unreadable.messages;

    const CliRun noFolder = run({"normalize-sheet", dir() + "/нет-такого"});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_NE(noFolder.messages.find("не найден"), std::string::npos);
}

TEST_F(PelgorCli, BadUsageIsStatusSixtyFour) {
    // In order: no command, an unknown one, a missing folder, a second folder, and an option that
    // this command does not take.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"normalize"},
        {"normalize-sheet"},
        {"normalize-sheet", dir(), dir()},
        {"normalize-sheet", dir(), "--angular", "20"},
    };
    for (const auto& arguments : cases) {
        SCOPED_TRACE(::testing::PrintToString(arguments));
        const CliRun result = run(arguments);
        EXPECT_EQ(result.status, 64);
        EXPECT_NE(result.messages.find("pelgor-cli --help"), std::string::npos);
    }
    // No backup means that no sheet was rewritten by the refused calls.
    EXPECT_FALSE(folder.has("Thdat.bak"));
}

TEST(ReadingTheCommandLine, ValueOptionsAreReadInEitherSpellingEvenEmpty) {
    const std::vector<CliCommand> commands = {
        {"report", "", {{"--object", OptionKind::Value, ""}}, {}, Control::Button6},
    };
    // The option appears once joined by "=" and once as two words, with the folder and --yes
    // between them, so the order of options and folder must not matter. An empty word after the
    // option is a value like another.
    const std::vector<std::string_view> arguments = {"report", "--object=Склад", "/tmp/x",
                                                     "--yes",  "--object",       ""};
    const auto read = readCommandLine(arguments, commands);
    // The result holds one of two types. If it is the text of a problem, that text is printed with
    // the failed check.
    ASSERT_TRUE(std::holds_alternative<CliInvocation>(read)) << std::get<std::string>(read);
    const auto& invocation = std::get<CliInvocation>(read);
    // The invocation points into the table it was read with, so the table must outlive it.
    EXPECT_EQ(invocation.command, &commands[0]);
    EXPECT_EQ(invocation.folder, "/tmp/x");
    EXPECT_TRUE(invocation.answerYes);
    using Text = std::pair<std::string_view, std::string>;
    EXPECT_EQ(invocation.texts, (std::vector<Text>{{"--object", "Склад"}, {"--object", ""}}));
    EXPECT_EQ(invocation.text("--object"), "");  // the last one given

    // Here the option is the last word, so there is nothing to take as its value, unlike the empty
    // word above.
    const std::vector<std::string_view> noValue = {"report", "/tmp/x", "--object"};
    const auto problem = readCommandLine(noValue, commands);
    ASSERT_TRUE(std::holds_alternative<std::string>(problem));
    EXPECT_EQ(std::get<std::string>(problem), "у параметра --object нет значения");
}

TEST(ReadingTheCommandLine, TextsThatAreNotUtf8AreRefused) {
    const std::vector<CliCommand> commands = {
        {"add-point",
         "",
         {{"--object", OptionKind::Value, ""}},
         {{"ИМЯ", Control::Edit1}},
         Control::Button4},
    };
    // The first case has the bad bytes in a field argument, the second in an option's value. 0xCF
    // opens a sequence of two bytes, but 0xF0 cannot continue it; 0xFF does not occur in UTF-8 at
    // all.
    for (const std::vector<std::string_view>& words :
         {std::vector<std::string_view>{"add-point", "/tmp/x", "\xCF\xF0"},
          std::vector<std::string_view>{"add-point", "/tmp/x", "pp1", "--object", "\xFF"}}) {
        const auto problem = readCommandLine(words, commands);
        ASSERT_TRUE(std::holds_alternative<std::string>(problem));
        EXPECT_NE(std::get<std::string>(problem).find("не в кодировке UTF-8"), std::string::npos);
    }
}

TEST(ReadingTheCommandLine, ArgumentsAfterTheFolderFillTheirFieldsInOrder) {
    const std::vector<CliCommand> commands = {
        {"add-point", "", {}, {{"ИМЯ", Control::Edit1}, {"X", Control::Edit2}}, Control::Button4},
    };
    using Field = std::pair<Control, std::string>;
    // "-5.5" starts with a single hyphen and must be taken as a coordinate, not as an option.
    const std::vector<std::string_view> full = {"add-point", "/tmp/x", "pp1", "-5.5"};
    const auto read = readCommandLine(full, commands);
    ASSERT_TRUE(std::holds_alternative<CliInvocation>(read)) << std::get<std::string>(read);
    EXPECT_EQ(std::get<CliInvocation>(read).fieldTexts,
              (std::vector<Field>{{Control::Edit1, "pp1"}, {Control::Edit2, "-5.5"}}));

    // With one of two arguments given, the problem names the one still unfilled; with one too
    // many, it names the surplus word itself.
    const std::vector<std::string_view> missing = {"add-point", "/tmp/x", "pp1"};
    EXPECT_EQ(std::get<std::string>(readCommandLine(missing, commands)),
              "не указан аргумент X команды add-point");
    const std::vector<std::string_view> extra = {"add-point", "/tmp/x", "pp1", "1", "2"};
    EXPECT_EQ(std::get<std::string>(readCommandLine(extra, commands)), "лишний аргумент 2");
}

TEST(ReadingTheCommandLine, ToolOptionsAreReadByTheirKind) {
    // A command without a button, as nullopt in the button's place shows, with one option of each
    // kind that the cases below need.
    const std::vector<CliCommand> commands = {
        {"tool",
         "",
         {{"--flag", OptionKind::Flag, ""},
          {"--number", OptionKind::Number, ""},
          {"--file", OptionKind::File, ""}},
         {},
         std::nullopt,
         nullptr,
         true},
    };
    // Blanks around a number are ignored, and a blank inside a file name stays part of it.
    const std::vector<std::string_view> full = {"tool",  "/tmp/x", "--flag", "--number",
                                                " 2.5 ", "--file", "a b.png"};
    const auto read = readCommandLine(full, commands);
    ASSERT_TRUE(std::holds_alternative<CliInvocation>(read)) << std::get<std::string>(read);
    const auto& invocation = std::get<CliInvocation>(read);
    EXPECT_TRUE(invocation.has("--flag"));
    EXPECT_EQ(invocation.number("--number"), 2.5);
    EXPECT_EQ(invocation.file("--file"), std::filesystem::path("a b.png"));

    // "nan", "inf" and "0x10" are forms that the C library's number parsing accepts, so they have
    // to be turned away on purpose. A flag takes no value even after "=", and a call with none of
    // the options is refused too.
    const struct {
        std::vector<std::string_view> words;
        std::string problem;
    } refused[] = {
        {{"tool", "/tmp/x", "--number", "nan"}, "у параметра --number нет числа: \"nan\""},
        {{"tool", "/tmp/x", "--number", "inf"}, "у параметра --number нет числа: \"inf\""},
        {{"tool", "/tmp/x", "--number", "0x10"}, "у параметра --number нет числа: \"0x10\""},
        {{"tool", "/tmp/x", "--number"}, "у параметра --number нет числа"},
        {{"tool", "/tmp/x", "--file"}, "у параметра --file нет файла"},
        {{"tool", "/tmp/x", "--flag=1"}, "у параметра --flag не бывает значения"},
        {{"tool", "/tmp/x"}, "не указан ни один из параметров: --flag или --number или --file"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.problem);
        const auto problem = readCommandLine(c.words, commands);
        ASSERT_TRUE(std::holds_alternative<std::string>(problem));
        EXPECT_EQ(std::get<std::string>(problem), c.problem);
    }
}

// Every command, a button's or a tool's, goes through the one reading of the
// command line and the one error boundary.
TEST_F(PelgorCli, EveryCommandHasTheSameUsageErrorAndErrorBoundary) {
    folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
    folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    // Leaves the result files that other commands start from, so that they get as far as their own
    // file work.
    ASSERT_EQ(run({"compute", dir()}).status, 0);
    // The words each command needs besides its folder to reach its files.
    const std::map<std::string, std::vector<std::string>> needs = {
        {"add-point", {"pp9", "1", "2", "3"}},
        {"delete-point", {"pp1111"}},
        {"report", {"--checked-by", "Иванов"}},
        {"sketch", {"--png", dir() + "/s.png"}},
        {"network", {"Thdat.txt"}},
        {"import", {dir() + "/HOD1.GSI"}},
        {"import-gsi", {dir() + "/HOD1.GSI"}},
    };
    // The import's first file operation is reading its raw file.
    std::ofstream(dir() + "/HOD1.GSI") << "410001+00000001 42....+0000000A\r\n";
    for (const CliCommand& command : cliCommands()) {
        const std::string name(command.name);
        SCOPED_TRACE(name);
        // The words a command needs are left out here, yet the message must name the unknown
        // option. For add-point, say, the missing point must not be reported first.
        const CliRun usage = run({name, dir(), "--no-such-option"});
        EXPECT_EQ(usage.status, 64);
        EXPECT_EQ(usage.messages, "pelgor-cli: неизвестный параметр --no-such-option команды " +
                                      name + "\nСправка: pelgor-cli --help\n");

        // The --yes answers a question in advance, so that it cannot end the command before it
        // touches a file.
        std::vector<std::string> words = {name, dir(), "--yes"};
        if (needs.contains(name)) {
            const auto& more = needs.at(name);
            words.insert(words.end(), more.begin(), more.end());
        }
        // This command works on the report, so the report is made first, while file operations
        // still succeed.
        if (name == "word") {
            ASSERT_EQ(run({"report", dir(), "--checked-by", "Иванов"}).status, 0);
        }
        // Makes the first file operation from here on fail. The 0 after the run switches this off
        // again; otherwise it could reach into the preparations for the next command.
        files::failOperation(1);
        const CliRun failed = run(words);
        files::failOperation(0);
        EXPECT_EQ(failed.status, 2) << failed.messages;
        EXPECT_FALSE(failed.messages.empty());
    }
}

TEST_F(PelgorCli, VersionIsTheCaptionsWithThePackagesNumberAfterIt) {
    const CliRun version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.messages, "");
    const std::string caption = "v " + std::string(CaptionVersion);
    EXPECT_TRUE(designOf(Control::Label7).text.ends_with(caption));
    EXPECT_TRUE(designOf(Control::Label19).text.ends_with(caption));
    // The window's captions and the program share one version text. For the program a hyphen, a
    // number and a line feed follow it.
    const std::string prefix = "pelgor-cli " + std::string(CaptionVersion) + "-";
    ASSERT_TRUE(version.out.starts_with(prefix)) << version.out;
    const std::string number = version.out.substr(prefix.size());
    // At least one digit and the line feed. The check comes first because back() and end() - 1
    // below need a text that is not empty.
    ASSERT_GE(number.size(), 2u);
    EXPECT_EQ(number.back(), '\n');
    EXPECT_TRUE(std::all_of(number.begin(), number.end() - 1, ::isdigit)) << number;

    // Elsewhere than first it is no option of a command.
    EXPECT_EQ(run({"compute", dir(), "--version"}).status, CliUsage);
}

TEST_F(PelgorCli, HelpListsEveryCommand) {
    const CliRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.messages, "");
    for (const auto& command : cliCommands()) {
        // The blanks on both sides make the name match as a whole: "import-gsi" in the list does
        // not pass for "import".
        EXPECT_NE(help.out.find("  " + std::string(command.name) + " "), std::string::npos)
            << command.name;
    }
}

}  // namespace
}  // namespace pelgor

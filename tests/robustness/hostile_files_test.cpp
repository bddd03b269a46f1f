#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/input_encoding.hpp"
#include "form/working_directory.hpp"
#include "support/form_fixture.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::readTestData;

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The text as UTF-16 little-endian with its byte-order mark, as Notepad
// saves "Unicode"; only ASCII text is needed here.
std::string utf16(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

enum class After { Unchanged, Normal, Rewritten };

struct Case {
    const char* name;
    Control command;  // Button7 on Obcat.txt, Button8 on Thdat.txt
    std::string bytes;
    ClickOutcome outcome;
    std::string messageStart;  // of the only box shown; empty: none
    After after;
};

std::string catalogue() {
    return readTestData("example/Obcat.typed.txt");
}
std::string sheet() {
    return readTestData("example/Thdat.typed.txt");
}

std::vector<Case> cases() {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string badLine = "Проверить структуру, строка 3:\n";
    const std::string point = "BazaKZM0 593500.000 2325500.000 215.700";
    auto withX = [&](std::string_view x) {
        return replaced(catalogue(), point, "BazaKZM0 " + std::string(x) + " 2325500.000 215.700");
    };
    const std::string station = "T1       232 31 48";
    const std::string distance = "                     68.781";
    return {
        {"catalogue_byte_order_mark", Control::Button7, bom + catalogue(), ClickOutcome::Completed,
         "", After::Normal},
        {"catalogue_marks_at_line_starts", Control::Button7,
         bom + replaced(catalogue(), "\r\n", "\r\n" + bom), ClickOutcome::Completed, "",
         After::Normal},
        {"catalogue_utf16", Control::Button7, utf16(catalogue()), ClickOutcome::Stopped,
         notUtf8Message("Obcat.txt", 1), After::Unchanged},
        {"catalogue_windows_1251", Control::Button7,
         replaced(catalogue(), "BazaKZM0", "\xC1\xE0\xE7\xE0"), ClickOutcome::Stopped,
         notUtf8Message("Obcat.txt", 3), After::Unchanged},
        {"catalogue_lone_cr", Control::Button7, replaced(catalogue(), "\r\n", "\r"),
         ClickOutcome::Completed, "", After::Normal},
        {"catalogue_exponent_overflow", Control::Button7, withX("1e400"), ClickOutcome::Stopped,
         badLine, After::Unchanged},
        {"catalogue_nan", Control::Button7, withX("NaN"), ClickOutcome::Stopped, badLine,
         After::Unchanged},
        {"catalogue_hexadecimal", Control::Button7, withX("0x10"), ClickOutcome::Stopped, badLine,
         After::Unchanged},
        {"catalogue_negative_zero", Control::Button7, withX("-0"), ClickOutcome::Completed, "",
         After::Rewritten},
        {"catalogue_tabs", Control::Button7, replaced(catalogue(), " ", "\t"),
         ClickOutcome::Stopped, "Проверить структуру, строка 2:\n", After::Unchanged},
        {"catalogue_nine_cyrillic_letters", Control::Button7,
         replaced(catalogue(), "BazaKZM0", "Треугольн"), ClickOutcome::Completed, "",
         After::Rewritten},
        {"sheet_byte_order_mark", Control::Button8, bom + sheet(), ClickOutcome::Completed, "",
         After::Normal},
        {"sheet_marks_at_line_starts", Control::Button8,
         bom + replaced(sheet(), "\r\n", "\r\n" + bom), ClickOutcome::Completed, "", After::Normal},
        // The mark inside the first name once moved to the file's start, and
        // the next run read the name differently.
        {"sheet_mark_inside_the_first_name", Control::Button8,
         replaced(sheet(), "pp2222", "pp" + bom + "2222"), ClickOutcome::Completed, "",
         After::Normal},
        {"sheet_utf16", Control::Button8, utf16(sheet()), ClickOutcome::Stopped,
         notUtf8Message("Thdat.txt", 1), After::Unchanged},
        {"sheet_windows_1251", Control::Button8, replaced(sheet(), "T1 ", "\xD2\xEE\xF7\xEA\xE0 "),
         ClickOutcome::Stopped, notUtf8Message("Thdat.txt", 4), After::Unchanged},
        {"sheet_lone_cr", Control::Button8, replaced(sheet(), "\r\n", "\r"),
         ClickOutcome::Completed, "", After::Normal},
        {"sheet_exponent_overflow", Control::Button8, replaced(sheet(), distance, "1e400"),
         ClickOutcome::Failed, "Ошибка ввода-вывода", After::Rewritten},
        {"sheet_nan", Control::Button8, replaced(sheet(), distance, "NaN"), ClickOutcome::Failed,
         "Ошибка ввода-вывода", After::Rewritten},
        {"sheet_hexadecimal", Control::Button8, replaced(sheet(), distance, "0x10"),
         ClickOutcome::Failed, "Ошибка ввода-вывода", After::Rewritten},
        {"sheet_negative_zero", Control::Button8, replaced(sheet(), "48.1", "-0"),
         ClickOutcome::Completed, "", After::Rewritten},
        {"sheet_tabs", Control::Button8, replaced(sheet(), " ", "\t"), ClickOutcome::Completed, "",
         After::Normal},
        {"sheet_nine_cyrillic_letters", Control::Button8,
         replaced(sheet(), station, "Треугольн 232 31 48"), ClickOutcome::Completed, "",
         After::Rewritten},
    };
}

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// A session whose folder is chosen, so every file command is enabled.
class ChosenFolder : public testing::FormFixture {
  protected:
    ChosenFolder() {
        chooseFolder();
        EnableSessionCommands(form);
    }
};

class HostileFile : public ChosenFolder, public ::testing::WithParamInterface<Case> {};

bool validUtf8WithCrLf(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' ? i + 1 == bytes.size() || bytes[i + 1] != '\n'
                             : bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
            return false;
        }
    }
    return !firstLineNotUtf8(bytes);
}

// Each file a surveyor may bring along gets one clear outcome: byte-order
// marks (at the start or left inside by joined files), lone CR line ends and tabs are read as the
// plain file would be; text that is not UTF-8 is refused with its line before anything is written;
// numbers the layout does not know are refused like any bad line.
TEST_P(HostileFile, GetsAClearOutcome) {
    const Case& c = GetParam();
    const bool isCatalogue = c.command == Control::Button7;
    const std::string name = isCatalogue ? "Obcat.txt" : "Thdat.txt";
    folder.write(name, c.bytes);

    EXPECT_EQ(form.perform(c.command), c.outcome);
    if (c.messageStart.empty()) {
        EXPECT_TRUE(window.shown().empty()) << window.shown().front().text;
    } else {
        ASSERT_EQ(window.shown().size(), 1u);
        EXPECT_TRUE(window.shown()[0].text.starts_with(c.messageStart)) << window.shown()[0].text;
    }
    const std::string now = folder.read(name);
    switch (c.after) {
        case After::Unchanged:
            EXPECT_EQ(now, c.bytes);
            EXPECT_FALSE(folder.has(isCatalogue ? "obcat.bak" : "Thdat.bak"));
            break;
        case After::Normal:
            EXPECT_EQ(now, readTestData(isCatalogue ? "example/Obcat.normal.txt"
                                                    : "example/Thdat.normal.txt"));
            break;
        case After::Rewritten:
            EXPECT_TRUE(validUtf8WithCrLf(now));
            EXPECT_EQ(now.find("nan"), std::string::npos);
            EXPECT_EQ(now.find("inf"), std::string::npos);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFile, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

class HugeLine : public ChosenFolder {};

// 100 MB without a line break, as a file copied in binary from elsewhere:
// refused at once (a hang would show as the test's time-out), and the
// message box shows the start of the line, not all of it.
TEST_F(HugeLine, IsRefusedWithAShortMessage) {
    std::string bytes = "7\r\n";
    bytes.append(100u << 20, '7');
    for (const Control command : {Control::Button7, Control::Button8}) {
        const std::string name = command == Control::Button7 ? "Obcat.txt" : "Thdat.txt";
        SCOPED_TRACE(name);
        folder.write(name, bytes);
        window.clearShown();
        EXPECT_EQ(form.perform(command), ClickOutcome::Stopped);
        ASSERT_EQ(window.shown().size(), 1u);
        EXPECT_LT(window.shown()[0].text.size(), 2000u);
        EXPECT_TRUE(folder.read(name) == bytes);
    }
}

class HostileInputsOfTheComputation : public HugeLine {};

// The computation normalizes both files before each stage: a byte-order
// mark or lone CR line ends give the example's result; a file that is not
// UTF-8 is refused with its message and no result is written.
TEST_F(HostileInputsOfTheComputation, GiveTheResultOrTheEncodingMessage) {
    struct Case {
        const char* name;
        std::string catalogue;
        std::string sheet;
        ClickOutcome outcome;
        std::string firstMessage;  // empty: the example's result
    };
    const std::string bom = "\xEF\xBB\xBF";
    const Case cases[] = {
        {"byte_order_marks", bom + catalogue(), bom + sheet(), ClickOutcome::Completed, ""},
        {"lone_cr", replaced(catalogue(), "\r\n", "\r"), replaced(sheet(), "\r\n", "\r"),
         ClickOutcome::Completed, ""},
        {"sheet_utf16", catalogue(), utf16(sheet()), ClickOutcome::Stopped,
         notUtf8Message("Thdat.txt", 1)},
        {"catalogue_windows_1251", replaced(catalogue(), "pp1111", "\xCF\xF3\xED\xEA\xF2"), sheet(),
         ClickOutcome::Stopped, notUtf8Message("Obcat.txt", 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder caseFolder;
        form.session.WorkingDirectory = caseFolder.path().string();
        window.clearShown();
        caseFolder.write("Obcat.txt", c.catalogue);
        caseFolder.write("Thdat.txt", c.sheet);
        EXPECT_EQ(form.perform(Control::Button3), c.outcome);
        if (c.firstMessage.empty()) {
            EXPECT_EQ(caseFolder.read("Pelgor.txt"), readTestData("example/Pelgor.expected.txt"));
        } else {
            ASSERT_FALSE(window.shown().empty());
            EXPECT_EQ(window.shown()[0].text, c.firstMessage);
            EXPECT_FALSE(caseFolder.has("Pelgor.txt"));
            if (c.sheet != sheet()) {  // the refused sheet stays as typed
                EXPECT_EQ(caseFolder.read("Thdat.txt"), c.sheet);
            }
        }
    }
}

}  // namespace
}  // namespace pelgor

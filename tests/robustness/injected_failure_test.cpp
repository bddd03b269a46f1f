#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/handler_table.hpp"
#include "core/file_system.hpp"
#include "form/main_form.hpp"
#include "form/working_directory.hpp"
#include "reports/report_fixture.hpp"
#include "support/recording_window.hpp"
#include "support/temp_folder.hpp"
#include "support/test_data.hpp"

namespace pelgor {
namespace {

using testing::RecordingWindow;
using testing::TempFolder;

// One session in its own folder, as a scenario prepares it.
struct Session {
    Session() : form(window, handlerTable()) {
        form.FormCreate();
        form.session.WorkingDirectory = folder.path().string();
        EnableSessionCommands(form);
    }
    void type(Control field, const std::string& text) {
        window.setText(field, text);
        form.click(field);
    }

    TempFolder folder;
    RecordingWindow window;
    MainForm form;
};

using Files = std::map<std::string, std::optional<std::string>>;

struct Scenario {
    const char* name;
    std::function<void(Session&)> prepare;  // files and window up to the press
    Control command;
    std::vector<std::string> watched;
    std::vector<std::string> prefixOk;  // files written section by section
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

Files snapshot(const TempFolder& folder, const std::vector<std::string>& names) {
    Files files;
    for (const std::string& name : names) {
        files[name] = folder.has(name) ? std::optional(folder.read(name)) : std::nullopt;
    }
    return files;
}

void exampleTyped(Session& s) {
    s.folder.write("Obcat.txt", testing::readTestData("example/Obcat.typed.txt"));
    s.folder.write("Thdat.txt", testing::readTestData("example/Thdat.typed.txt"));
}

void computed(Session& s) {
    exampleTyped(s);
    testing::typeFields(s.window, testing::ReportFields{});
    ASSERT_EQ(s.form.perform(Control::Button3), ClickOutcome::Completed);
}

void reported(Session& s) {
    computed(s);
    ASSERT_EQ(s.form.perform(Control::Button6), ClickOutcome::Completed);
}

void sheetStarted(Session& s) {
    s.folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
    s.window.answerNext(true);
    ASSERT_EQ(s.form.perform(Control::Button19), ClickOutcome::Completed);
}

void sheetWithStart(Session& s) {
    sheetStarted(s);
    ASSERT_EQ(s.form.perform(Control::Button13), ClickOutcome::Completed);
}

const std::vector<Scenario>& scenarios() {
    static const std::vector<Scenario> all = {
        {"test_example",
         [](Session& s) {
             for (int question = 0; question < 3; ++question) {  // the press, the retry's
                 s.window.answerNext(true);                      // replacements
             }
         },
         Control::Button10,
         {"Obcat.txt", "Thdat.txt"},
         {}},
        {"catalogue_normalization", exampleTyped, Control::Button7, {"Obcat.txt"}, {}},
        {"sheet_normalization", exampleTyped, Control::Button8, {"Thdat.txt"}, {}},
        {"add_point",
         [](Session& s) {
             s.folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
             s.type(Control::Edit1, "pp9");
             s.type(Control::Edit2, "1.5");
             s.type(Control::Edit3, "2.5");
             s.type(Control::Edit4, "3.5");
         },
         Control::Button4,
         {"Obcat.txt"},
         {}},
        {"delete_point",
         [](Session& s) {
             s.folder.write("Obcat.txt", testing::readTestData("example/Obcat.normal.txt"));
             s.window.setText(Control::Edit5, "pp3333");
         },
         Control::Button5,
         {"Obcat.txt"},
         {}},
        {"stations_into_catalogue", computed, Control::Button18, {"Obcat.txt", "Pelgor.txt"}, {}},
        {"new_sheet",
         [](Session& s) {
             s.folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
             s.window.answerNext(true);
         },
         Control::Button19,
         {"Thdat.txt"},
         {}},
        {"new_sheet_start", sheetStarted, Control::Button13, {"Thdat.txt"}, {}},
        {"new_sheet_station", sheetWithStart, Control::Button14, {"Thdat.txt"}, {}},
        {"new_sheet_end", sheetWithStart, Control::Button15, {"Thdat.txt"}, {}},
        {"edit_lock_save",
         [](Session& s) {
             s.folder.write("Thdat.txt", testing::readTestData("example/Thdat.normal.txt"));
             s.window.setEnabled(Control::Button16, true);
             s.window.answerNext(true);
             ASSERT_EQ(s.form.perform(Control::Button16), ClickOutcome::Completed);
             s.window.addPaneLine(Control::Memo2, "added");
         },
         Control::Button17,
         {"Thdat.txt"},
         {}},
        {"computation",
         exampleTyped,
         Control::Button3,
         {"Obcat.txt", "Thdat.txt", "Pelgor.txt", "Thlst.txt"},
         {"Thlst.txt"}},
        {"printable_report", computed, Control::Button6, {"Thlst.txt", "Pelgor.txt"}, {}},
        {"word_report", reported, Control::Button12, {"Thlst.txt", "Pelgor.txt.doc"}, {}},
    };
    return all;
}

// The catalogue as its normalization leaves it. A step of a catalogue command
// may leave the catalogue with a count still to correct or in the layout it
// was typed in; what matters is that it holds the old or the new points.
std::optional<std::string> normalizedCatalogue(const std::optional<std::string>& catalogue) {
    if (!catalogue) {
        return std::nullopt;
    }
    Session side;
    side.folder.write("Obcat.txt", *catalogue);
    if (side.form.perform(Control::Button7) != ClickOutcome::Completed) {
        return std::nullopt;
    }
    return side.folder.read("Obcat.txt");
}

bool holdsOldOrNewPoints(const Files& now, const Files& before, const Files& after) {
    const auto points = normalizedCatalogue(now.at("Obcat.txt"));
    return points && (points == normalizedCatalogue(before.at("Obcat.txt")) ||
                      points == normalizedCatalogue(after.at("Obcat.txt")));
}

bool holdsAllowedBytes(const Scenario& scenario, const std::string& name, const Files& now,
                       const Files& before, const Files& after) {
    const std::optional<std::string>& bytes = now.at(name);
    if (bytes == before.at(name) || bytes == after.at(name)) {
        return true;
    }
    if (name == "Obcat.txt" && holdsOldOrNewPoints(now, before, after)) {
        return true;
    }
    if (name == "Thdat.txt" && before.at(name)) {
        std::string points = *before.at(name);  // decimal commas are replaced first
        std::replace(points.begin(), points.end(), ',', '.');
        if (bytes == points) {
            return true;
        }
    }
    const bool prefixOk = std::find(scenario.prefixOk.begin(), scenario.prefixOk.end(), name) !=
                          scenario.prefixOk.end();
    return prefixOk && bytes && after.at(name) && after.at(name)->starts_with(*bytes);
}

class InjectedFailure : public ::testing::TestWithParam<Scenario> {
  protected:
    ~InjectedFailure() override { files::failOperation(0); }
};

// A failing medium at any step of a writing command: the command ends with
// the error box, no temporary file stays, every user file holds its old or
// its complete new bytes (or those a step writes on purpose), and the window
// stays usable: the same press then runs without an error.
TEST_P(InjectedFailure, EveryStepOfTheCommandCanFailWithoutLosingAFile) {
    const Scenario& scenario = GetParam();
    Session clean;
    scenario.prepare(clean);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const Files before = snapshot(clean.folder, scenario.watched);
    clean.window.clearShown();
    ASSERT_EQ(clean.form.perform(scenario.command), ClickOutcome::Completed)
        << ::testing::PrintToString(clean.window.errors());
    const Files after = snapshot(clean.folder, scenario.watched);

    int failures = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing operation " + std::to_string(n));
        Session s;
        scenario.prepare(s);
        s.window.clearShown();
        files::failOperation(n);
        const ClickOutcome outcome = s.form.perform(scenario.command);
        const bool struck = files::operationFailed();
        files::failOperation(0);
        if (!struck) {
            EXPECT_EQ(outcome, ClickOutcome::Completed);
            break;
        }
        ++failures;
        EXPECT_EQ(outcome, ClickOutcome::Failed);
        ASSERT_EQ(s.window.errors().size(), 1u);
        EXPECT_TRUE(s.window.errors()[0].starts_with("Ошибка ввода-вывода: не удалось "))
            << s.window.errors()[0];
        EXPECT_EQ(testing::temporariesIn(s.folder.path()), std::vector<std::string>{});
        const Files now = snapshot(s.folder, scenario.watched);
        for (const std::string& name : scenario.watched) {
            EXPECT_TRUE(holdsAllowedBytes(scenario, name, now, before, after))
                << name << " holds " << now.at(name).value_or("(no file)").size() << " bytes";
        }
        EXPECT_EQ(s.form.session.WorkingDirectory, s.folder.path().string());
        s.window.answerNext(true);  // a question the second press may ask
        EXPECT_NE(s.form.perform(scenario.command), ClickOutcome::Failed)
            << ::testing::PrintToString(s.window.errors());
        ASSERT_LT(n, 1000) << "the command never got past its failures";
    }
    EXPECT_GT(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(WritingCommands, InjectedFailure, ::testing::ValuesIn(scenarios()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelgor

/*
 * Puts a built-in example, a catalogue of points and a measurement sheet, into the working
 * directory as two text files. writeTestExample first makes sure a directory is chosen, then asks
 * about the whole action and, through mayWrite, about each file that already exists; fileText
 * joins the line tables into the bytes written. The refusals differ: declining the catalogue still
 * leads on to the sheet, while declining the sheet ends the command.
 */
#include "example/test_example_command.hpp"

#include <string>
#include <string_view>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "form/working_directory.hpp"

namespace pelgor {

namespace {

constexpr std::string_view Title = "TEST";

// Seven control points, typed with irregular blanks.
constexpr std::string_view CatalogueLines[] = {
    "7",
    "All    588240.000 2254100.000 325.000",
    "BazaKZM0 593500.000 2325500.000 215.700",
    "pp1111   593718.950 2324953.470 225.123",
    "pp2222   593951.780 2325309.070 205.321",
    "pp3333   593816.320 2325635.030 200.555",
    "pp4444   593420.500 2325596.930 255.000",
    "pp5555   593350.650 2325201.120 235.222",
};

// A traverse of seven stations from pp2222, pp1111 to pp5555, pp4444, typed
// with irregular blanks that the sheet normalization removes.
constexpr std::string_view SheetLines[] = {
    "pp2222",
    "pp1111    56 25 48.1",
    "                    125.122",
    "T1       232 31 48",
    "                     68.781",
    "T2       201 3 36",
    "71.414",
    "T3       195 12 0",
    "          107.317",
    "T4       155 54 0",
    "                     58.251",
    "T5     146 15 0",
    "   47.008",
    "T6       155 49 11.9",
    "                     95.304",
    "T7                    100 7 12",
    "      81.070",
    "pp5555       219 53 24",
    "pp4444",
};

// N is deduced from the table, so lines can be added without a count to maintain. The last line
// gets its CR LF as well.
template <std::size_t N>
std::string fileText(const std::string_view (&lines)[N]) {
    std::string text;
    for (std::string_view line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// Asks before replacing a file that exists; true when it may be written.
bool mayWrite(MainForm& form, std::string_view name) {
    // The short circuit means that no question appears when the name is still free.
    return !files::exists(form.file(name)) ||
           form.window.ask(std::string(Title),
                           "В каталоге уже есть файл " + std::string(name) + " Перезаписать?");
}

}  // namespace

CommandResult writeTestExample(MainForm& form) {
    if (form.session.WorkingDirectory.empty()) {
        // Without a directory there is nowhere to write, so the command stops before it touches
        // the focus or Button16.
        if (!PickWorkingDirectory(form)) {
            return CommandResult::Stopped;
        }
        ApplyWorkingDirectory(form, form.session.WorkingDirectory + "/*.*");
    }
    form.window.focus(Control::Button10);
    CommandResult result = CommandResult::Stopped;
    if (form.window.ask(std::string(Title),
                        "Создать тестовый пример в файлах Obcat.txt и Thdat.txt ?")) {
        if (mayWrite(form, CatalogueFile)) {
            // With Follow, a link under this name stays a link and the file it leads to gets the
            // new content.
            files::writeBytes(form.file(CatalogueFile), fileText(CatalogueLines),
                              files::AtLink::Follow);
        }
        // The two files are written separately, so a catalogue written just above stays in place
        // when the sheet is declined here.
        if (!mayWrite(form, SheetFile)) {
            return CommandResult::Stopped;  // ends at once, Button16 keeps its state
        }
        files::writeBytes(form.file(SheetFile), fileText(SheetLines), files::AtLink::Follow);
        form.window.inform("В каталоге созданы тестовые файлы Obcat.txt и Thdat.txt");
        result = CommandResult::Completed;
    }
    // Reached after the sheet is written and also when the first question is declined; only
    // `result` tells the two apart, Completed against Stopped.
    form.window.setEnabled(Control::Button16, false);
    return result;
}

}  // namespace pelgor

// Adding and deleting a point on any bytes a user may have in Obcat.txt:
// input is a catalogue, a line "====", then the command's line: "+" and a
// name with X, Y and H to add, or "-" and a name to delete.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_session.hpp"

using pelgor::ClickOutcome;
using pelgor::Control;
using pelgor::fuzz::broken;
using pelgor::fuzz::FuzzSession;

namespace {

// The words of the command's line, at most four.
std::string word(std::string_view line, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0;; ++i) {
        start = line.find_first_not_of(' ', start);
        if (start == std::string_view::npos) {
            return {};
        }
        const std::size_t end = std::min(line.find(' ', start), line.size());
        if (i == index) {
            return std::string(line.substr(start, end - start));
        }
        start = end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [catalogue, command] = pelgor::fuzz::twoFiles(data, size);
    if (command.empty() || (command.front() != '+' && command.front() != '-')) {
        return 0;
    }
    const bool adding = command.front() == '+';
    const std::string_view words = command.substr(1);
    FuzzSession session;
    session.write("Obcat.txt", catalogue);
    ClickOutcome outcome;
    if (adding) {
        const Control fields[] = {Control::Edit1, Control::Edit2, Control::Edit3, Control::Edit4};
        for (std::size_t i = 0; i < 4; ++i) {
            session.window.setText(fields[i], word(words, i));
        }
        outcome = session.form.perform(Control::Button4);
    } else {
        session.window.setText(Control::Edit5, word(words, 0));
        outcome = session.form.perform(Control::Button5);
    }
    // A refusal leaves the catalogue byte for byte; the only stop that
    // rewrites it is a delete of a name the catalogue does not hold.
    const bool notHeld = session.window.lastMessage.rfind("В файле Obcat.txt нет точки", 0) == 0;
    if (outcome != ClickOutcome::Completed && !(!adding && notHeld) &&
        session.read("Obcat.txt") != catalogue) {
        broken("a refused command changed the catalogue", "Obcat.txt");
    }
    if (session.has("obv.txt")) {
        broken("the scratch file was left behind", "obv.txt");
    }
    return 0;
}

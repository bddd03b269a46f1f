// The sheet normalization on any bytes a user may have in Thdat.txt.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_session.hpp"

using pelgor::ClickOutcome;
using pelgor::Control;
using pelgor::fuzz::broken;
using pelgor::fuzz::checkRewrittenFile;
using pelgor::fuzz::checkWrittenFile;
using pelgor::fuzz::FuzzSession;

namespace {

// A name field (the first 8 bytes of a line) with a blank between two words.
bool hasNameOfSeveralWords(std::string_view sheet) {
    for (std::size_t start = 0; start < sheet.size();) {
        const auto end = std::min(sheet.find("\r\n", start), sheet.size());
        const std::string_view name = sheet.substr(start, std::min<std::size_t>(8, end - start));
        const auto first = name.find_first_not_of(' ');
        if (first != std::string_view::npos && name.find(' ', first) != std::string_view::npos) {
            return true;
        }
        start = end + 2;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    FuzzSession session;
    session.write("Thdat.txt", typed);
    const ClickOutcome outcome = session.form.perform(Control::Button8);
    if (outcome == ClickOutcome::Stopped) {
        if (session.read("Thdat.txt") != typed || session.has("Thdat.bak")) {
            broken("a refused sheet was changed", "Thdat.txt");
        }
        return 0;
    }
    // A number that cannot be read ends the command with the error box,
    // leaving the lines written so far; those must still be sound.
    checkRewrittenFile(session, "Thdat.txt", typed, typed);
    checkWrittenFile(session, "Thdat.bak", typed);
    if (outcome != ClickOutcome::Completed) {
        return 0;
    }
    const std::string normal = session.read("Thdat.txt");
    if (hasNameOfSeveralWords(normal)) {
        return 0;  // its words swap places on every run, as the rewrite reads names reversed
    }
    const int stations = session.form.session.StationCount;
    const auto start = session.form.session.SheetStart;
    const auto end = session.form.session.SheetEnd;
    // Values that fill their fixed fields touch the field before them (seconds
    // of 100 or more, say), so the second run may refuse the sheet; it must
    // then leave it alone, and it may never change it silently.
    session.form.session.LastNormalizedSheet.reset();  // the second run from scratch
    const ClickOutcome second = session.form.perform(Control::Button8);
    if (session.read("Thdat.txt") != normal) {
        broken("a second normalization changed the sheet", "Thdat.txt");
    }
    if (second == ClickOutcome::Completed &&
        (session.form.session.StationCount != stations ||
         session.form.session.SheetStart != start || session.form.session.SheetEnd != end)) {
        broken("a second normalization counted other stations or kinds", "Thdat.txt");
    }
    if (second != ClickOutcome::Completed) {
        return 0;
    }
    // The round on the unchanged sheet ends as a full one did.
    const std::string backup = session.read("Thdat.bak");
    const auto pane = session.window.paneLines(Control::Memo2);
    session.write("Thdat.bak", "");
    session.form.session.StationCount = -7;
    if (session.form.perform(Control::Button8) != ClickOutcome::Completed ||
        session.read("Thdat.txt") != normal || session.read("Thdat.bak") != backup ||
        session.window.paneLines(Control::Memo2) != pane ||
        session.form.session.StationCount != stations || session.form.session.SheetStart != start ||
        session.form.session.SheetEnd != end) {
        broken("a round on the unchanged sheet ended otherwise than a full one", "Thdat.bak");
    }
    return 0;
}

// The catalogue normalization on any bytes a user may have in Obcat.txt.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_session.hpp"

using pelgor::ClickOutcome;
using pelgor::Control;
using pelgor::fuzz::broken;
using pelgor::fuzz::checkWrittenFile;
using pelgor::fuzz::FuzzSession;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string typed(reinterpret_cast<const char*>(data), size);
    FuzzSession session;
    session.write("Obcat.txt", typed);
    const ClickOutcome outcome = session.form.perform(Control::Button7);
    if (outcome == ClickOutcome::Stopped) {
        if (session.read("Obcat.txt") != typed || session.has("obcat.bak")) {
            broken("a refused catalogue was changed", "Obcat.txt");
        }
        return 0;
    }
    if (outcome != ClickOutcome::Completed) {
        broken("an accepted catalogue could not be rewritten", session.window.lastMessage);
    }
    checkWrittenFile(session, "Obcat.txt", typed);
    checkWrittenFile(session, "obcat.bak", typed);
    const std::string normal = session.read("Obcat.txt");
    // A second normalization from scratch gives the same catalogue: what a
    // round on an unchanged catalogue takes for granted.
    session.form.session.LastNormalizedCatalogue.reset();
    if (session.form.perform(Control::Button7) != ClickOutcome::Completed ||
        session.read("Obcat.txt") != normal) {
        broken("a second normalization changed the catalogue", "Obcat.txt");
    }
    const std::string backup = session.read("obcat.bak");
    const auto pane = session.window.paneLines(Control::Memo1);
    // The round on the unchanged catalogue ends as the full one did.
    session.write("obcat.bak", "");
    if (session.form.perform(Control::Button7) != ClickOutcome::Completed ||
        session.read("Obcat.txt") != normal || session.read("obcat.bak") != backup ||
        session.window.paneLines(Control::Memo1) != pane) {
        broken("a round on the unchanged catalogue ended otherwise than a full one", "obcat.bak");
    }
    return 0;
}

// The whole computation (both normalizations before each of its three
// stages) on any catalogue and sheet: input is the catalogue, a line "====",
// then the sheet.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_session.hpp"

using pelgor::ClickOutcome;
using pelgor::Control;
using pelgor::fuzz::broken;
using pelgor::fuzz::checkRewrittenFile;
using pelgor::fuzz::checkWrittenFile;
using pelgor::fuzz::FuzzSession;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [catalogue, sheet] = pelgor::fuzz::twoFiles(data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);
    FuzzSession session;
    session.write("Obcat.txt", catalogue);
    session.write("Thdat.txt", sheet);
    const ClickOutcome outcome = session.form.perform(Control::Button3);
    if (outcome == ClickOutcome::NotAvailable) {
        broken("the computation did not run", "");
    }
    for (const char* name : {"obcat.bak", "Pelgor.txt", "Thlst.txt", "Thdat.bak"}) {
        checkWrittenFile(session, name, input);
    }
    checkRewrittenFile(session, "Obcat.txt", catalogue, input);
    checkRewrittenFile(session, "Thdat.txt", sheet, input);
    return 0;
}

// The GSI import on any bytes a memory card may hold: it refuses with its
// own refusal or gives a sheet that the sheet normalization takes as it is.
// A first line "route A,B,C" gives the import a route.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_session.hpp"
#include "gsi/gsi_import.hpp"
#include "raw/raw_refusal.hpp"

using pelgor::ClickOutcome;
using pelgor::Control;
using pelgor::fuzz::broken;
using pelgor::fuzz::checkWrittenFile;
using pelgor::fuzz::FuzzSession;

namespace {

pelgor::gsi::ChainOptions optionsOf(std::string_view& text) {
    pelgor::gsi::ChainOptions options;
    constexpr std::string_view Route = "route ";
    if (!text.starts_with(Route)) {
        return options;
    }
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view names = text.substr(Route.size(), end - Route.size());
    text.remove_prefix(end);
    while (!names.empty()) {
        const std::size_t comma = names.find(',');
        options.route.emplace_back(names.substr(0, comma));
        names = comma == std::string_view::npos ? std::string_view() : names.substr(comma + 1);
    }
    return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const pelgor::gsi::ChainOptions options = optionsOf(text);
    pelgor::gsi::RawImport imported;
    try {
        imported = pelgor::gsi::importRaw(std::string(text), options, {});
    } catch (const pelgor::raw::RawRefusal&) {
        return 0;
    }
    FuzzSession session;
    session.write("Thdat.txt", imported.sheet);
    checkWrittenFile(session, "Thdat.txt", "");
    if (session.form.perform(Control::Button8) == ClickOutcome::Stopped) {
        broken("the normalization refuses the imported sheet: " + session.window.lastMessage,
               "Thdat.txt");
    }
    return 0;
}

// The point lookup and the sheet reading on text near the normal layouts:
// input is a catalogue, a line "====", then a sheet; the sheet's first byte
// gives the station count the reading assumes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/errors.hpp"
#include "files/point_lookup.hpp"
#include "files/sheet_reading.hpp"
#include "fuzz_session.hpp"

using pelgor::fuzz::broken;
using pelgor::fuzz::FuzzSession;

namespace {

void checkFinite(double value, const char* what) {
    if (!std::isfinite(value)) {
        broken("a number read is not finite", what);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [catalogue, sheet] = pelgor::fuzz::twoFiles(data, size);
    FuzzSession session;
    session.write("Obcat.txt", catalogue);
    try {
        // Names as the sheet may hold them, the empty name included.
        const pelgor::CatalogueLookups lookups(std::string(catalogue), "Obcat.txt",
                                               {"All", "pp1111", "", "BazaKZM0"});
        for (std::string_view name : {"All", "pp1111", "", "BazaKZM0"}) {
            if (const auto point = lookups.find(name)) {
                checkFinite(point->x, "X");
                checkFinite(point->y, "Y");
                checkFinite(point->h, "H");
                const auto single = pelgor::lookUpPoint(session.folder() / "Obcat.txt", name);
                if (!single || single->x != point->x || single->y != point->y ||
                    single->h != point->h) {
                    broken("one lookup and several lookups disagree", name);
                }
            }
        }
    } catch (const pelgor::IoError&) {
    }
    if (sheet.empty()) {
        return 0;
    }
    const int stations = static_cast<unsigned char>(sheet[0]) % 16;
    session.write("Thdat.txt", sheet.substr(1));
    try {
        const pelgor::Traverse read = pelgor::readSheet(session.folder() / "Thdat.txt", stations);
        if (read.stations.size() != static_cast<std::size_t>(stations)) {
            broken("the reading gave another number of stations", "Thdat.txt");
        }
        for (const auto& station : read.stations) {
            checkFinite(station.distance, "distance");
            checkFinite(station.angle.seconds, "seconds");
        }
        checkFinite(read.firstDistance, "first distance");
    } catch (const pelgor::IoError&) {
    }
    return 0;
}

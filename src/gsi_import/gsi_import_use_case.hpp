#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "files/file_names.hpp"
#include "gsi/limits.hpp"
#include "gsi/traverse_chain.hpp"
#include "raw/raw_format.hpp"

namespace pelgor {

// An import of a raw file (of any format the readers know, told by its
// content) into the measurement sheet of a folder.
struct RawImportRequest {
    std::filesystem::path folder;
    std::filesystem::path rawFile;
    gsi::ChainOptions orientation;
    gsi::GsiLimits limits;
    // An existing sheet is kept as "Thdat.bak" and replaced; without this
    // the import asks first (nothing is written).
    bool replaceSheet = false;
};

struct RawImportResult {
    enum class Outcome {
        Imported,           // the sheet and the protocol are written
        SheetExists,        // asks whether to replace the sheet: `message` is the question
        ChooseOrientation,  // an end's orientation point is not unique: `candidates`
        ChooseRoute,  // the setups make no traverse in file order: `candidates` are the setups
        Refused,      // the file gives no sheet: `message` says why; nothing written
    };
    Outcome outcome = Outcome::Refused;
    std::string message;
    gsi::OrientationChoice::End end = gsi::OrientationChoice::End::Start;
    std::vector<std::string> candidates;
    std::vector<std::string> warnings;         // every reading beyond its limit
    RawFormat format = RawFormat::Gsi;         // the format read
    std::size_t stations = 0;                  // between the first setup and the last
    std::size_t readingsBeforeFirstSetup = 0;  // left out: no station they were taken from
    std::vector<std::filesystem::path> written;
};

// Reads and reduces the raw file and, when it gives a traverse, writes the
// protocol "Pelgor_gsi.txt" and the sheet "Thdat.txt" in its normal layout
// through the file layer, keeping an existing sheet as "Thdat.bak". A sheet
// the user may not write is refused before anything is written. The caller
// holds the folder's lock. Throws IoError when a file operation fails.
RawImportResult importRawFile(const RawImportRequest& request);

// The title of the import's questions and choices.
inline constexpr std::string_view RawImportTitle = "Импорт измерений";

}  // namespace pelgor

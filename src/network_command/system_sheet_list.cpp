#include "network_command/system_sheet_list.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <variant>

#include "core/errors.hpp"
#include "core/file_system.hpp"
#include "core/natural_order.hpp"
#include "core/text.hpp"
#include "files/file_names.hpp"
#include "formats/adjustment_listing.hpp"
#include "network_command/network_files.hpp"
#include "network_command/network_listing.hpp"
#include "network_command/system_files.hpp"

namespace pelgor {

namespace {

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// The catalogue and what the program writes beside the sheets.
bool isProgramFile(const std::string& name) {
    static constexpr std::array<std::string_view, 10> Names = {
        CatalogueFile,   CatalogueScratchFile, SheetScratchFile,   ResultFile,
        ListingFile,     NetworkPointsFile,    NetworkListingFile, AdjustmentListingFile,
        GsiProtocolFile, ReportHeaderFile};
    const std::string key = lowered(name);
    return std::any_of(Names.begin(), Names.end(),
                       [&](std::string_view known) { return lowered(known) == key; });
}

bool readsAsSheet(const std::filesystem::path& path, const std::string& name) {
    try {
        return std::holds_alternative<SystemSheet>(readSystemSheet(files::readBytes(path), name));
    } catch (const IoError&) {
        return false;  // unreadable now: not offered
    }
}

}  // namespace

std::vector<std::string> systemSheetFiles(const std::filesystem::path& folder) {
    std::vector<std::string> sheets;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        throw IoError("Не удалось прочитать каталог " + folder.string() + ": " + error.message());
    }
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        if (!entry.is_regular_file(kind) || lowered(entry.path().extension().string()) != ".txt" ||
            isProgramFile(name)) {
            continue;
        }
        if (readsAsSheet(entry.path(), name)) {
            sheets.push_back(name);
        }
    }
    std::sort(sheets.begin(), sheets.end(),
              [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
    return sheets;
}

}  // namespace pelgor

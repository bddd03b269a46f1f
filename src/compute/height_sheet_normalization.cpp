#include "compute/height_sheet_normalization.hpp"

#include <string>
#include <utility>

#include "core/file_system.hpp"
#include "files/file_names.hpp"
#include "files/folder_traverse_reading.hpp"
#include "files/height_sheet_file.hpp"
#include "traverse_tools/traverse_heights.hpp"

namespace pelgor {

OrStop<std::optional<std::vector<LegObservations>>> normalizeFolderHeightSheet(
    const std::filesystem::path& folder, const Traverse& traverse) {
    auto read = readFolderHeightSheet(folder, SheetFile);
    if (auto* stop = std::get_if<Stop>(&read)) {
        return std::move(*stop);
    }
    const auto& sheet = std::get<std::optional<HeightSheet>>(read);
    if (!sheet) {
        return std::nullopt;
    }
    auto legs = heightLegsOf(*sheet, traverse, SheetFile);
    if (auto* stop = std::get_if<Stop>(&legs)) {
        return std::move(*stop);
    }
    const auto path = folder / heightSheetName(SheetFile);
    const std::string normal = heightSheetNormalText(*sheet);
    const std::string typed = files::readBytes(path);
    if (normal != typed) {
        files::requireWritable(path);
        files::writeBytes(folder / heightSheetName(SheetBackupFile), typed);
        files::writeBytes(path, normal, files::AtLink::Follow);
    }
    return std::move(std::get<std::vector<LegObservations>>(legs));
}

OrStop<std::string> saveFolderHeightSheet(const std::filesystem::path& folder,
                                          const std::string& typed) {
    auto traverse = readNormalFolderTraverse(folder, true);
    if (auto* stop = std::get_if<Stop>(&traverse)) {
        return std::move(*stop);
    }
    const std::string name = heightSheetName(SheetFile);
    auto sheet = readHeightSheet(typed, name);
    if (auto* stop = std::get_if<Stop>(&sheet)) {
        return std::move(*stop);
    }
    const Traverse& read = std::get<Traverse>(traverse);
    if (auto legs = heightLegsOf(std::get<HeightSheet>(sheet), read, SheetFile);
        std::holds_alternative<Stop>(legs)) {
        return std::move(std::get<Stop>(legs));
    }
    const auto path = folder / name;
    files::requireWritable(path);
    files::writeBytes(path, typed, files::AtLink::Follow);
    normalizeFolderHeightSheet(folder, read);
    return files::readBytes(path);
}

}  // namespace pelgor

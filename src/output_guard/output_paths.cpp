#include "output_guard/output_paths.hpp"

#include <sys/stat.h>

#include <iterator>

#include "core/file_system.hpp"
#include "core/folder_lock.hpp"
#include "files/file_names.hpp"
#include "formats/adjustment_listing.hpp"
#include "formats/csv_format.hpp"
#include "formats/dxf_format.hpp"
#include "network_command/network_drawing.hpp"
#include "network_command/network_files.hpp"
#include "network_command/network_listing.hpp"
#include "network_command/system_point_record.hpp"

namespace pelgor {

namespace {

constexpr std::string_view FolderFiles[] = {
    CatalogueFile,
    CatalogueBackupFile,
    CatalogueScratchFile,
    SheetFile,
    SheetBackupFile,
    SheetScratchFile,
    ResultFile,
    ListingFile,
    WordReportFile,
    GsiProtocolFile,
    ReportHeaderFile,
    AdjustmentListingFile,
    CsvFile,
    DxfFile,
    FolderLockFile,
    NetworkPointsFile,
    NetworkListingFile,
    NetworkCsvFile,
    NetworkDxfFile,
    SystemPointRecordFile,
};

bool isStream(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 &&
           (S_ISCHR(status.st_mode) || S_ISFIFO(status.st_mode));
}

std::string quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

std::optional<std::string> folderFileAt(const std::filesystem::path& folder,
                                        const std::filesystem::path& file,
                                        const std::vector<std::string>& namedFiles) {
    if (isStream(file)) {
        return std::nullopt;
    }
    std::vector<std::string_view> kept(std::begin(FolderFiles), std::end(FolderFiles));
    kept.insert(kept.end(), namedFiles.begin(), namedFiles.end());
    for (const std::string_view name : kept) {
        if (files::sameFile(file, folder / name)) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

std::string overFolderFileMessage(const std::filesystem::path& file, std::string_view name) {
    return "Файл " + quoted(file) + " — это файл " + std::string(name) +
           " рабочего каталога; он не записан поверх. Укажите другой файл";
}

std::optional<std::string> outputOverInput(const std::filesystem::path& folder,
                                           const OutputFiles& outputs,
                                           const std::vector<std::string>& namedFiles) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [option, file] = outputs[i];
        if (isStream(file)) {
            continue;
        }
        if (const auto name = folderFileAt(folder, file, namedFiles)) {
            return "файл " + quoted(file) + " параметра " + std::string(option) + " — это файл " +
                   *name + " рабочего каталога " + quoted(folder / *name) +
                   "; команда не записала бы его поверх, укажите другой файл";
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (files::sameFile(file, outputs[j].second)) {
                return "параметры " + std::string(outputs[j].first) + " " +
                       quoted(outputs[j].second) + " и " + std::string(option) + " " +
                       quoted(file) + " указывают на один файл; укажите разные файлы";
            }
        }
    }
    return std::nullopt;
}

}  // namespace pelgor

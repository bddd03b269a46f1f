#include "files/file_digest.hpp"

#include <xxhash.h>

#include <system_error>

#include "core/file_system.hpp"

namespace pelgor {

std::size_t digestOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

bool fileHolds(const std::filesystem::path& file, std::size_t size, std::size_t digest) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) != size || error) {
        return false;
    }
    return digestOf(files::readBytes(file)) == digest;
}

std::optional<std::string> unchangedNormalFile(const std::optional<NormalizedFile>& last,
                                               const std::filesystem::path& file) {
    if (!last || last->file != file) {
        return std::nullopt;
    }
    std::error_code error;
    if (std::filesystem::file_size(file, error) != last->size || error) {
        return std::nullopt;
    }
    std::string bytes = files::readBytes(file);
    if (digestOf(bytes) != last->hash) {
        return std::nullopt;
    }
    return bytes;
}

bool backupIsCurrent(const NormalizedFile& last, const std::filesystem::path& backup) {
    return last.backupOfItself && fileHolds(backup, last.backupSize, last.backupHash);
}

void rememberBackup(std::optional<NormalizedFile>& last, std::string_view text) {
    last->backupSize = text.size();
    last->backupHash = digestOf(text);
    last->backupOfItself = true;
}

bool holdsNormalizedBytes(const std::optional<NormalizedFile>& last,
                          const std::filesystem::path& file, std::string_view bytes) {
    return last && last->file == file && last->size == bytes.size() &&
           last->hash == digestOf(bytes);
}

}  // namespace pelgor

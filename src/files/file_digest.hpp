#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "traverse/sheet_layout.hpp"

namespace pelgor {

// What the last normalization of a file wrote in the session: the file in
// its normal layout and its backup, each by its size and hash, and whether
// that backup was made from the normal file itself.
struct NormalizedFile {
    std::filesystem::path file;
    std::size_t size = 0;
    std::size_t hash = 0;
    std::size_t count = 0;                       // points of the catalogue, stations of the sheet
    StartKind sheetStart = StartKind::Oriented;  // the sheet's kinds of start and end
    EndKind sheetEnd = EndKind::Oriented;
    std::size_t backupSize = 0;
    std::size_t backupHash = 0;
    bool backupOfItself = false;
};

// A 64-bit XXH3 digest of a file's bytes: fast enough to recognize a
// catalogue of millions of points at each of the computation's rounds.
std::size_t digestOf(std::string_view bytes);

// Whether `file` holds bytes of this size and digest.
bool fileHolds(const std::filesystem::path& file, std::size_t size, std::size_t digest);

// The bytes of `file` when they are those the last normalization of the
// session wrote there (`last`); nothing otherwise.
std::optional<std::string> unchangedNormalFile(const std::optional<NormalizedFile>& last,
                                               const std::filesystem::path& file);

// Whether `bytes`, read from `file`, are those the last normalization of the
// session wrote there (`last`).
bool holdsNormalizedBytes(const std::optional<NormalizedFile>& last,
                          const std::filesystem::path& file, std::string_view bytes);

// Whether `backup` holds what a normalization of the unchanged file would
// write there: the backup made from that normal file itself.
bool backupIsCurrent(const NormalizedFile& last, const std::filesystem::path& backup);

// Records that the backup now holds `text`, made from the normal file.
void rememberBackup(std::optional<NormalizedFile>& last, std::string_view text);

}  // namespace pelgor

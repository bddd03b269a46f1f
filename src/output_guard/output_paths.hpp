#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelgor {

// The files a command may be asked to write, by option: "--json" and its file.
using OutputFiles = std::vector<std::pair<std::string_view, std::filesystem::path>>;

// The name of the folder's own file (the catalogue, the sheet, their backups
// and scratch copies, the results and listings, the lock, or one of
// `namedFiles`) that `file` is, however the name reaches it (links, "..",
// hard links); nothing when it is none of them. A character device or a
// pipe is never overwritten, so it is none of them.
std::optional<std::string> folderFileAt(const std::filesystem::path& folder,
                                        const std::filesystem::path& file,
                                        const std::vector<std::string>& namedFiles = {});

// The refusal a window shows for a picture or a document the user chose to
// write over the folder's own file `name`.
std::string overFolderFileMessage(const std::filesystem::path& file, std::string_view name);

// Checks, before anything is written, that no output lands on a file the
// folder keeps (the catalogue, the sheet, their backups and scratch copies,
// the results and listings, the lock) nor on another output of the same
// command, nor on a file the command names after the folder (a system's
// sheets), however the names reach them (links, "..", hard links). A
// character device or a pipe is never overwritten, so it may be named more
// than once. The problem in words, naming both files, or nothing.
std::optional<std::string> outputOverInput(const std::filesystem::path& folder,
                                           const OutputFiles& outputs,
                                           const std::vector<std::string>& namedFiles = {});

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Every file operation of the program goes through these functions; each
// failure throws IoError with a Russian message that names the file.
namespace pelgor::files {

// True when the path names an existing regular file.
bool exists(const std::filesystem::path& path);

std::string readBytes(const std::filesystem::path& path);

// The file's lines, ended by CR LF, LF or CR.
std::vector<std::string> readLines(const std::filesystem::path& path);

// Replaces the file's content in one step: the bytes go to a temporary file
// beside it, which then takes the file's place. On failure the old file is
// untouched and no temporary file is left behind.
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

// Adds the bytes at the end of the file, creating it when it does not exist.
// A failure leaves what was written before in place.
void appendBytes(const std::filesystem::path& path, std::string_view bytes);

// writeBytes with every line ended by CR LF.
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Copies a file over the destination (replaced whole, as by writeBytes),
// keeping the source's modification time where the file system allows.
void copy(const std::filesystem::path& from, const std::filesystem::path& to);

void remove(const std::filesystem::path& path);

// The names in a folder, in the order the file system gives them, without
// "." and "..".
std::vector<std::string> folderEntries(const std::filesystem::path& folder);

// For tests that check nothing is lost when the disk fails: from now on, the
// n-th operation (opening for reading, creating, writing, renaming,
// removing, appending, listing a folder) throws IoError as a failing medium
// would. 0 switches the failure off, which is how the program runs.
void failOperation(int n);

// True when the failure set by failOperation has struck.
bool operationFailed();

}  // namespace pelgor::files

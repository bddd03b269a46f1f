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

// What a file written whole does with a symbolic link standing at its name.
enum class AtLink {
    Replace,  // a name the program chooses: the link itself is replaced, never followed
    Follow,   // the user's catalogue or sheet: the file it points to is rewritten, the link stays
};

// Replaces the file's content in one step: the bytes go to a temporary file
// created afresh beside the file (a unique name ending in ".pelgor-tmp"),
// every write and the close are checked, and the temporary then takes the
// file's place. A replaced file keeps its mode and, where the system allows,
// its owner. A file the user may not write is not replaced: when its bytes
// would stay the same nothing happens, otherwise the write is refused. On
// failure the old file is untouched and no temporary file is left behind.
void writeBytes(const std::filesystem::path& path, std::string_view bytes,
                AtLink atLink = AtLink::Replace);

// True unless the file exists and the user may not write to it (a link is
// judged by the file it points to).
bool writable(const std::filesystem::path& path);

// Refuses, with the error writeBytes gives, a file that is not writable.
void requireWritable(const std::filesystem::path& path);

// Adds the bytes at the end of the file, creating it when it does not exist;
// a symbolic link at its name is refused, not followed. A failure leaves the
// file as it was before this call.
void appendBytes(const std::filesystem::path& path, std::string_view bytes);

// writeBytes with every line ended by CR LF.
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                AtLink atLink = AtLink::Replace);

// Copies a file over the destination (replaced whole, as by writeBytes with
// AtLink::Replace), keeping the source's modification time.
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

// For tests: from now on, every replacement of this one file fails as a
// failing medium would, after its temporary has been written. An empty path
// switches it off.
void failReplacementOf(const std::filesystem::path& path);

}  // namespace pelgor::files

#pragma once

#include <cstddef>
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

// At most `count` bytes from the file's start, to tell what kind of file it is.
std::string readStart(const std::filesystem::path& path, std::size_t count);

// The file's lines, ended by CR LF, LF or CR.
std::vector<std::string> readLines(const std::filesystem::path& path);

// What a file written whole does with what stands at its name. Whatever
// the mode, a regular file or nothing is replaced by a temporary and a
// rename, and a device, a pipe or a folder is never replaced.
enum class AtLink {
    // A name the program chooses: a link there is replaced, never followed;
    // a character device or a pipe with a reader is written in place.
    Replace,
    // The user's catalogue or sheet: the file a link leads to is rewritten
    // and the link stays; a link to anything but a regular file is refused.
    Follow,
    // A file the user names for an output: followed as the system follows
    // it; a character device or a pipe (/dev/stdout, /dev/null, a FIFO) is
    // written in place, a pipe waited for until a program reads it.
    Output,
};

// Where a name leads as the system resolves it: an absolute path without
// links, each link's target read from the link's real folder. The last link
// of a chain may lead to nothing.
std::filesystem::path resolvedPath(const std::filesystem::path& path);

// True when both names lead to one file (the same one through links, hard
// links or "..").
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

// Removes the temporaries a killed program left in the folder (files named
// ".NAME.XXXXXXXX.pelgor-tmp" that no living program is writing). Only a
// program that holds the folder's lock calls it.
void removeAbandonedTemporaries(const std::filesystem::path& folder);

// Replaces the file's content in one step: the bytes go to a temporary file
// created afresh beside the file (a unique name ending in ".pelgor-tmp"),
// every write, the flush to the medium and the close are checked, and the
// temporary then takes the file's place (the folder is flushed after). A replaced file keeps its
// mode and, where the system allows, its owner. A file the user may not write is not replaced: when
// its bytes would stay the same nothing happens, otherwise the write is refused. On failure the old
// file is untouched and no temporary file is left behind.
void writeBytes(const std::filesystem::path& path, std::string_view bytes,
                AtLink atLink = AtLink::Replace);

// True unless the file exists and the user may not write to it (a link is
// judged by the file it points to).
bool writable(const std::filesystem::path& path);

// Refuses, with the error writeBytes gives, a file that is not writable.
void requireWritable(const std::filesystem::path& path);

// Adds the bytes at the end of the file, creating it when it does not exist;
// a symbolic link at its name is refused, not followed, and a character
// device or a pipe with a reader is written to. A failure leaves the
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

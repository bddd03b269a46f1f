#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/file_system.hpp"

namespace pelgor::files {

// The outputs of one command, written as one: every target is looked at and
// checked before anything is written, every new content goes to a temporary
// beside its file, and only when all are written do they take their files'
// places. A failure on the way leaves every file as it was: the temporaries
// are removed and the files already replaced get their old content back. A
// character device or a pipe is written in place after the temporaries, so
// a failure there, too, replaces nothing.
class WritePlan {
  public:
    // One output written whole, as writeBytes writes it. The bytes are made
    // when they are written, one output at a time.
    void add(const std::filesystem::path& path, std::function<std::string()> bytes,
             AtLink atLink = AtLink::Replace);
    void add(const std::filesystem::path& path, std::string bytes, AtLink atLink = AtLink::Replace);
    // An output written piece by piece as `write` hands the pieces to its
    // sink, straight into the temporary: a text of a hundred megabytes is
    // never held whole. (Only a device, a pipe or an unwritable file that
    // might hold the same bytes already gets the pieces gathered first.)
    using ByteSink = std::function<void(std::string_view)>;
    void addStreamed(const std::filesystem::path& path, std::function<void(const ByteSink&)> write,
                     AtLink atLink = AtLink::Replace);
    // Bytes the caller keeps until commit() returns.
    void addView(const std::filesystem::path& path, std::string_view bytes,
                 AtLink atLink = AtLink::Replace);

    // A copy of the file as it is now (read here), keeping its modification
    // time: a backup taken before the same plan replaces the original.
    void addCopy(const std::filesystem::path& from, const std::filesystem::path& to);

    // A file no output may reach by any name: an input of the command.
    void keep(const std::filesystem::path& path);

    // The clash in words when an output would land on a kept file or on
    // another output (through links, ".." or hard links); nothing otherwise.
    // Looks only.
    std::optional<std::string> clash() const;

    // Writes every output (see above); the files written, in order. Throws
    // IoError naming the file when a target may not be written or an
    // operation fails.
    std::vector<std::filesystem::path> commit();

  private:
    struct Output {
        std::filesystem::path path;
        std::variant<std::string, std::string_view, std::function<std::string()>,
                     std::function<void(const ByteSink&)>>
            bytes;
        AtLink atLink;
        std::optional<timespec> modified;
    };
    // The output's bytes; `made` holds those made on demand.
    static std::string_view bytesOf(const Output& output, std::string& made);
    // Hands the output's bytes to `put`: a streamed output piece by piece.
    static void putBytes(const Output& output, std::string& made,
                         const std::function<void(std::string_view)>& put);
    std::vector<Output> outputs_;
    std::vector<std::filesystem::path> kept_;
};

}  // namespace pelgor::files

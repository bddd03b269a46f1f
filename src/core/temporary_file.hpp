#pragma once

#include <filesystem>
#include <string_view>

namespace pelgor::files::detail {

inline constexpr std::string_view TemporarySuffix = ".pelgor-tmp";

// A fresh name beside the target: ".NAME.XXXXXXXX.pelgor-tmp".
std::filesystem::path temporaryNameBeside(const std::filesystem::path& target);

// A temporary file created afresh beside the target: never an existing name,
// never through a link. It is locked while it lives, so that a program
// cleaning the folder can tell it from one a killed program left behind.
// Removed when dropped unless it has been renamed.
class Temporary {
  public:
    Temporary(const std::filesystem::path& target, const std::filesystem::path& shownPath);
    ~Temporary();
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Flushes the bytes to the medium and closes the file; the error number,
    // or 0. A file system that cannot flush is no reason to fail.
    int close();
    void markRenamed() { renamed_ = true; }

  private:
    bool lockedAndLinked();
    std::filesystem::path path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

}  // namespace pelgor::files::detail

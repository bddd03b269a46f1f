#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

// The file layer's errors and its injected failures, shared by its parts.
namespace pelgor::files::detail {

[[noreturn]] void failBecause(std::string_view action, const std::filesystem::path& path,
                              const std::string& reason);

// Fails with the reason the error number gives in words.
[[noreturn]] void fail(std::string_view action, const std::filesystem::path& path, int error);

// Counts an operation towards an armed failure (see failOperation).
void step(std::string_view action, const std::filesystem::path& path);

// True when the failure armed by failReplacementOf is for this file.
bool replacementFails(const std::filesystem::path& path);

// A character device or a pipe: written in place, never replaced.
bool isStream(mode_t mode);

// What stands at a name, in words: "каталог", "именованный канал" …
std::string kindText(mode_t mode);

// Refuses what stands at the target when it is not a file the program may
// replace.
[[noreturn]] void refuseKind(const std::filesystem::path& path, const std::filesystem::path& target,
                             mode_t mode);

[[noreturn]] void refuseReadOnly(const std::filesystem::path& path);

// Writes all the bytes; the error number, or 0.
int writeAll(int fd, std::string_view bytes);

}  // namespace pelgor::files::detail

#include "core/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "core/errors.hpp"
#include "core/file_failures.hpp"
#include "core/large_buffer.hpp"
#include "core/temporary_file.hpp"
#include "core/text.hpp"

namespace pelgor::files {

using namespace detail;

std::filesystem::path resolvedPath(const std::filesystem::path& path) {
    std::filesystem::path name = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        const auto parent =
            name.parent_path().empty() ? std::filesystem::path(".") : name.parent_path();
        const auto leaf = name.filename();
        if (leaf.empty() || leaf == "." || leaf == "..") {
            const auto whole = std::filesystem::canonical(name, error);
            if (error) {
                fail("найти файл", path, error.value());
            }
            return whole;
        }
        const auto real = std::filesystem::canonical(parent, error) / leaf;
        if (error) {
            fail("найти файл", path, error.value());
        }
        if (!std::filesystem::is_symlink(real, error)) {
            return real;
        }
        const auto next = std::filesystem::read_symlink(real, error);
        if (error) {
            fail("прочитать ссылку", path, error.value());
        }
        name = next.is_absolute() ? next : real.parent_path() / next;
    }
    fail("найти файл", path, ELOOP);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    try {
        return resolvedPath(a) == resolvedPath(b);
    } catch (const IoError&) {
        return false;
    }
}

void removeAbandonedTemporaries(const std::filesystem::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with('.') || !name.ends_with(TemporarySuffix)) {
            continue;
        }
        const int fd =
            ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat status {};
        // Locked by its writer while it is written: free means abandoned.
        if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

bool exists(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string readBytes(const std::filesystem::path& path) {
    step("открыть файл", path);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("открыть файл", path, errno);
    }
    std::error_code sizeError;
    if (std::filesystem::is_directory(path, sizeError)) {
        fail("прочитать файл", path, EISDIR);
    }
    std::string bytes;
    std::error_code sizeUnknown;
    const auto size = std::filesystem::file_size(path, sizeUnknown);
    if (!sizeUnknown) {
        reserveLarge(bytes, size);  // one allocation: a large file is not held twice while growing
    }
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) {
        fail("прочитать файл", path, errno);
    }
    return bytes;
}

std::string readStart(const std::filesystem::path& path, std::size_t count) {
    step("открыть файл", path);
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fail("открыть файл", path, errno);
    }
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    if (in.bad()) {
        fail("прочитать файл", path, errno);
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::vector<std::string> readLines(const std::filesystem::path& path) {
    return splitLines(readBytes(path));
}

bool writable(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0 || errno != EACCES;
}

void requireWritable(const std::filesystem::path& path) {
    if (!writable(path)) {
        refuseReadOnly(path);
    }
}

void appendBytes(const std::filesystem::path& path, std::string_view bytes) {
    step("открыть файл для дозаписи", path);
    const int fd = ::open(
        path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail("открыть файл для дозаписи", path, errno);
    }
    struct stat before {};
    int error = ::fstat(fd, &before) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(before.st_mode) && !isStream(before.st_mode)) {
        ::close(fd);
        refuseKind(path, path, before.st_mode);
    }
    if (error == 0 && ::fcntl(fd, F_SETFL, O_APPEND) != 0) {
        error = errno;
    }
    if (error == 0) {
        error = writeAll(fd, bytes);
        if (error != 0 && ::ftruncate(fd, before.st_size) != 0) {
            // The part written stays; the error below says the file is not whole.
        }
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        fail("записать файл", path, error);
    }
}

void remove(const std::filesystem::path& path) {
    step("удалить файл", path);
    if (std::remove(path.c_str()) != 0) {
        fail("удалить файл", path, errno);
    }
}

std::vector<std::string> folderEntries(const std::filesystem::path& folder) {
    step("прочитать каталог", folder);
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        fail("прочитать каталог", folder, errno);
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

}  // namespace pelgor::files

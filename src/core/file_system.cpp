#include "core/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <optional>
#include <random>
#include <system_error>

#include "core/errors.hpp"
#include "core/large_buffer.hpp"
#include "core/text.hpp"

namespace pelgor::files {

namespace {

std::string reasonText(int error) {
    switch (error) {
        case 0:
            return "неизвестная причина";
        case ENOENT:
            return "файл или каталог не найден";
        case EACCES:
        case EPERM:
            return "нет доступа";
        case ENOSPC:
            return "нет места на диске";
        case EISDIR:
            return "это каталог, а не файл";
        case EROFS:
            return "носитель только для чтения";
        case EIO:
            return "ошибка чтения или записи носителя";
        case ELOOP:
            return "на месте файла символическая ссылка";
        case EDQUOT:
            return "превышена квота диска";
        case ENXIO:
            return "канал не открыт для чтения ни одной программой";
        case EPIPE:
            return "читающая программа закрыла канал";
        default:
            return "код ошибки " + std::to_string(error);
    }
}

[[noreturn]] void failBecause(std::string_view action, const std::filesystem::path& path,
                              const std::string& reason) {
    throw IoError("Ошибка ввода-вывода: не удалось " + std::string(action) + " \"" + path.string() +
                  "\" (" + reason + ")");
}

[[noreturn]] void fail(std::string_view action, const std::filesystem::path& path, int error) {
    failBecause(action, path, reasonText(error));
}

int operationsLeft = 0;  // 0: no failure armed
bool struck = false;
std::filesystem::path failingReplacement;

// Counts an operation towards an armed failure; unarmed it is one test.
void step(std::string_view action, const std::filesystem::path& path) {
    if (operationsLeft != 0 && --operationsLeft == 0) {
        struck = true;
        fail(action, path, EIO);
    }
}

std::string randomSuffix() {
    static std::mt19937_64 generator(std::random_device{}() ^
                                     (static_cast<std::uint64_t>(::getpid()) << 32) ^
                                     static_cast<std::uint64_t>(::time(nullptr)));
    static constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string suffix(8, ' ');
    for (char& c : suffix) {
        c = Letters[generator() % Letters.size()];
    }
    return suffix;
}

constexpr std::string_view TemporarySuffix = ".pelgor-tmp";

// A temporary file created afresh beside the target: never an existing name,
// never through a link. It is locked while it lives, so that a program
// cleaning the folder can tell it from one a killed program left behind.
// Removed when dropped unless it has been renamed.
class Temporary {
  public:
    Temporary(const std::filesystem::path& target, const std::filesystem::path& shownPath) {
        // Cut so that the temporary's name stays within the system's limit.
        const std::string name = target.filename().string().substr(0, 200);
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = target.parent_path() /
                    ("." + name + "." + randomSuffix() + std::string(TemporarySuffix));
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ < 0 && errno != EEXIST) {
                break;
            }
            if (fd_ >= 0 && lockedAndLinked()) {
                created_ = true;
                return;
            }
            if (fd_ >= 0) {
                ::unlink(path_.c_str());
                ::close(fd_);
                fd_ = -1;
            }
        }
        if (fd_ < 0) {
            fail("создать файл", shownPath, errno == 0 ? EEXIST : errno);
        }
    }
    ~Temporary() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (created_ && !renamed_) {
            ::unlink(path_.c_str());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Flushes the bytes to the medium and closes the file; the error number,
    // or 0. A file system that cannot flush is no reason to fail.
    int close() {
        int error = 0;
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != ENOTSUP) {
            error = errno;
        }
        if (::close(fd_) != 0 && error == 0) {
            error = errno;
        }
        fd_ = -1;
        return error;
    }
    void markRenamed() { renamed_ = true; }

  private:
    // Locks the fresh file; false when a cleaning program took it first (it
    // then removes it) or already removed it.
    bool lockedAndLinked() {
        if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            return errno != EWOULDBLOCK;  // a file system without locks keeps the file
        }
        struct stat status {};
        return ::fstat(fd_, &status) == 0 && status.st_nlink > 0;
    }
    std::filesystem::path path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

// Writes all the bytes; the error number, or 0.
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        if (written == 0) {
            return ENOSPC;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

bool sameBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != bytes.size() || error) {
        return false;
    }
    try {
        return readBytes(path) == bytes;
    } catch (const IoError&) {
        return false;
    }
}

[[noreturn]] void refuseReadOnly(const std::filesystem::path& path) {
    throw IoError("Ошибка ввода-вывода: не удалось записать файл \"" + path.string() +
                  "\" (файл защищен от записи; команда ничего в нем не изменила)");
}

// A character device or a pipe: written in place, never replaced.
bool isStream(mode_t mode) {
    return S_ISCHR(mode) || S_ISFIFO(mode);
}

std::string kindText(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "каталог";
    }
    if (S_ISCHR(mode)) {
        return "символьное устройство";
    }
    if (S_ISFIFO(mode)) {
        return "именованный канал";
    }
    if (S_ISBLK(mode)) {
        return "блочное устройство";
    }
    if (S_ISSOCK(mode)) {
        return "сокет";
    }
    return "не обычный файл";
}

// Refuses what stands at the target when it is not a file the program may
// replace.
[[noreturn]] void refuseKind(const std::filesystem::path& path, const std::filesystem::path& target,
                             mode_t mode) {
    std::string reason = "на этом месте " + kindText(mode);
    if (target != path) {
        reason += " \"" + target.string() + "\"";
    }
    failBecause("записать файл", path, reason + ", а не обычный файл; он оставлен как был");
}

// Writes the bytes into a character device or a pipe, every write checked.
// `waitForReader`: a pipe nobody reads yet is waited for, as a shell's
// redirection does; otherwise it is refused at once.
void writeInPlace(const std::filesystem::path& path, std::string_view bytes, bool waitForReader) {
    step("открыть файл", path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | (waitForReader ? 0 : O_NONBLOCK));
    if (fd < 0) {
        fail("открыть файл", path, errno);
    }
    struct stat status {};
    int error = ::fstat(fd, &status) == 0 ? 0 : errno;
    if (error == 0 && !isStream(status.st_mode)) {
        ::close(fd);
        refuseKind(path, path, status.st_mode);  // something else took the name meanwhile
    }
    if (error == 0 && ::fcntl(fd, F_SETFL, 0) != 0) {  // the writes wait for the reader
        error = errno;
    }
    if (error == 0) {
        error = writeAll(fd, bytes);
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error != 0) {
        fail("записать файл", path, error);
    }
}

// Makes a rename lasting: the folder's entry is flushed too, where the file
// system can. The file is already in place, so a failure here is not one of
// the write.
void flushFolderOf(const std::filesystem::path& file) {
    const auto folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Writes the bytes whole in place of the target (see writeBytes).
void replaceWhole(const std::filesystem::path& path, std::string_view bytes, AtLink atLink,
                  const std::optional<timespec>& modified) {
    struct stat seen {};
    const bool seenBySystem = atLink == AtLink::Output && ::stat(path.c_str(), &seen) == 0;
    if (seenBySystem && isStream(seen.st_mode)) {
        writeInPlace(path, bytes, true);  // also /dev/stdout and the like, resolved by the system
        return;
    }
    const auto target = atLink == AtLink::Replace ? path : resolvedPath(path);
    struct stat old {};
    const bool present = ::lstat(target.c_str(), &old) == 0;
    if (present && isStream(old.st_mode) && atLink == AtLink::Replace) {
        writeInPlace(target, bytes, false);
        return;
    }
    if (present && !S_ISREG(old.st_mode) && !(atLink == AtLink::Replace && S_ISLNK(old.st_mode))) {
        refuseKind(path, target, old.st_mode);
    }
    if (seenBySystem && !(present && sameFile(seen, old))) {
        // A name only the system can follow (a descriptor's link): its file is
        // not replaced beside an unknown folder.
        failBecause("записать файл", path, "ссылка ведет к файлу, которого нет в каталогах");
    }
    const bool replacing = present && S_ISREG(old.st_mode);
    if (replacing && ::access(target.c_str(), W_OK) != 0 && errno == EACCES) {
        if (!modified && sameBytes(target, bytes)) {
            return;  // nothing would change
        }
        refuseReadOnly(path);
    }
    step("создать файл", path);
    Temporary temporary(target, path);
    if (replacing) {
        // The owner first: changing it may clear the set-id bits of the mode.
        if (::fchown(temporary.fd(), old.st_uid, old.st_gid) != 0) {
            // Only the superuser may give a file away; it then keeps the writer's.
        }
        if (::fchmod(temporary.fd(), old.st_mode & 07777) != 0) {
            fail("записать файл", path, errno);
        }
    }
    if (const int error = writeAll(temporary.fd(), bytes); error != 0) {
        fail("записать файл", path, error);
    }
    if (modified) {
        const timespec times[2] = {{0, UTIME_OMIT}, *modified};
        ::futimens(temporary.fd(), times);  // a time not kept is no reason to fail
    }
    if (const int error = temporary.close(); error != 0) {
        fail("записать файл", path, error);
    }
    step("записать файл", path);
    if (!failingReplacement.empty() && path == failingReplacement) {
        fail("записать файл", path, EIO);
    }
    if (::rename(temporary.path().c_str(), target.c_str()) != 0) {
        fail("записать файл", path, errno);
    }
    temporary.markRenamed();
    flushFolderOf(target);
}

}  // namespace

void failOperation(int n) {
    operationsLeft = n;
    struck = false;
}

bool operationFailed() {
    return struck;
}

void failReplacementOf(const std::filesystem::path& path) {
    failingReplacement = path;
}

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
        return sameFile(first, second);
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

void writeBytes(const std::filesystem::path& path, std::string_view bytes, AtLink atLink) {
    replaceWhole(path, bytes, atLink, std::nullopt);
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

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines,
                AtLink atLink) {
    writeBytes(path, joinLinesCrLf(lines), atLink);
}

void copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    const std::string bytes = readBytes(from);
    struct stat source {};
    std::optional<timespec> modified;
    if (::stat(from.c_str(), &source) == 0) {
        modified = source.st_mtim;
    }
    replaceWhole(to, bytes, AtLink::Replace, modified);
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

#include "core/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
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
        default:
            return "код ошибки " + std::to_string(error);
    }
}

[[noreturn]] void fail(std::string_view action, const std::filesystem::path& path, int error) {
    throw IoError("Ошибка ввода-вывода: не удалось " + std::string(action) + " \"" + path.string() +
                  "\" (" + reasonText(error) + ")");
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

// Where a link at the name leads, followed to its end: the file a rewrite of
// the user's own file replaces. A path that is no link is its own target.
std::filesystem::path linkTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) {
            return target;
        }
        const auto next = std::filesystem::read_symlink(target, error);
        if (error) {
            fail("прочитать ссылку", path, error.value());
        }
        target = (target.parent_path() / next).lexically_normal();
    }
    fail("записать файл", path, ELOOP);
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

// A temporary file created afresh beside the target: never an existing name,
// never through a link. Removed when dropped unless it has been renamed.
class Temporary {
  public:
    Temporary(const std::filesystem::path& target, const std::filesystem::path& shownPath) {
        // Cut so that the temporary's name stays within the system's limit.
        const std::string name = target.filename().string().substr(0, 200);
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = target.parent_path() / ("." + name + "." + randomSuffix() + ".pelgor-tmp");
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) {
                break;
            }
        }
        if (fd_ < 0) {
            fail("создать файл", shownPath, errno);
        }
    }
    ~Temporary() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

    // Closes the file; the error number, or 0.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }
    void markRenamed() { renamed_ = true; }

  private:
    std::filesystem::path path_;
    int fd_ = -1;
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

// Writes the bytes whole in place of the target (see writeBytes).
void replaceWhole(const std::filesystem::path& path, std::string_view bytes, AtLink atLink,
                  const std::optional<timespec>& modified) {
    const auto target = atLink == AtLink::Follow ? linkTarget(path) : path;
    struct stat old {};
    const bool replacing = ::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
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
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        fail("открыть файл для дозаписи", path, errno);
    }
    struct stat before {};
    int error = ::fstat(fd, &before) == 0 ? 0 : errno;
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

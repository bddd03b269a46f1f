#include "core/temporary_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <random>
#include <string>

#include "core/file_failures.hpp"

namespace pelgor::files::detail {

namespace {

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

}  // namespace

std::filesystem::path temporaryNameBeside(const std::filesystem::path& target) {
    // Cut so that the temporary's name stays within the system's limit.
    const std::string name = target.filename().string().substr(0, 200);
    return target.parent_path() /
           ("." + name + "." + randomSuffix() + std::string(TemporarySuffix));
}

Temporary::Temporary(const std::filesystem::path& target, const std::filesystem::path& shownPath) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = temporaryNameBeside(target);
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

Temporary::~Temporary() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (created_ && !renamed_) {
        ::unlink(path_.c_str());
    }
}

int Temporary::close() {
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

// Locks the fresh file; false when a cleaning program took it first (it then
// removes it) or already removed it.
bool Temporary::lockedAndLinked() {
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        return errno != EWOULDBLOCK;  // a file system without locks keeps the file
    }
    struct stat status {};
    return ::fstat(fd_, &status) == 0 && status.st_nlink > 0;
}

}  // namespace pelgor::files::detail

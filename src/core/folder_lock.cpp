#include "core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "core/errors.hpp"

namespace pelgor {

namespace {

std::chrono::milliseconds lockWait{5000};
constexpr std::chrono::milliseconds Poll{20};

// The lock file, opened for locking: -1 when the folder allows none. A link
// or anything else planted at its name is replaced, never followed.
int openLockFile(const std::filesystem::path& file) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd =
            ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat status {};
            if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
                return fd;
            }
            ::close(fd);
        } else if (errno != ELOOP) {
            return -1;
        }
        ::unlink(file.c_str());
    }
    return -1;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd_ = openLockFile(folder / FolderLockFile);
    if (fd_ < 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        const bool busy = error == EWOULDBLOCK;
        if (!busy || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd_);
            fd_ = -1;
            if (!busy) {
                return;  // a file system without locks: nothing to wait for
            }
            throw FolderBusy("Каталог \"" + folder.string() +
                             "\" занят: в нем работает другая программа Pelgor (окно или "
                             "pelgor-cli). Дождитесь окончания ее команды и повторите");
        }
        std::this_thread::sleep_for(Poll);
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing releases the lock
    }
}

void FolderLock::setWait(std::chrono::milliseconds wait) {
    lockWait = wait;
}

}  // namespace pelgor

#include "core/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "core/errors.hpp"
#include "core/file_system.hpp"

namespace pelgor {

namespace {

std::chrono::milliseconds lockWait{5000};
constexpr std::chrono::milliseconds Poll{20};

// Who may write the folder may use its lock: read and write for the owner,
// and for the group and the others where the folder lets them write.
mode_t lockModeFor(const std::filesystem::path& folder) {
    struct stat status {};
    mode_t mode = S_IRUSR | S_IWUSR;
    if (::stat(folder.c_str(), &status) == 0) {
        if (status.st_mode & S_IWGRP) {
            mode |= S_IRGRP | S_IWGRP;
        }
        if (status.st_mode & S_IWOTH) {
            mode |= S_IROTH | S_IWOTH;
        }
    }
    return mode;
}

// A folder nobody can write in by this program needs no lock: nothing can be
// written there anyway.
bool folderReadOnly(const std::filesystem::path& folder, int error) {
    return error == EROFS || (error == EACCES && ::access(folder.c_str(), W_OK) != 0);
}

[[noreturn]] void refuseLock(const std::filesystem::path& folder, int error) {
    const std::string file = "\"" + (folder / FolderLockFile).string() + "\"";
    std::string problem;
    if (error == EISDIR) {
        problem = "на месте файла блокировки " + file +
                  " стоит каталог. Удалите этот каталог и повторите";
    } else if (error == EACCES || error == EPERM) {
        problem = "нет доступа к файлу блокировки " + file +
                  " (его создал другой пользователь). Попросите владельца разрешить чтение и "
                  "запись в него всем, кто пишет в каталог, или удалите его, когда в каталоге не "
                  "работает другая программа Pelgor, и повторите";
    } else {
        problem = "файл блокировки " + file + " не удалось открыть или занять (код ошибки " +
                  std::to_string(error) +
                  "; файловая система, возможно, не поддерживает блокировки). Перенесите "
                  "файлы в каталог на другом диске и повторите";
    }
    throw FolderBusy("Не удалось занять каталог \"" + folder.string() +
                     "\" для записи, команда ничего не записала: " + problem);
}

// The lock file, opened for locking: -1 when the folder is read-only. A link
// or anything else planted at its name is replaced, never followed; what
// cannot be replaced is refused.
int openLockFile(const std::filesystem::path& folder) {
    const auto file = folder / FolderLockFile;
    int error = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::open(file.c_str(),
                        O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The umask would keep the others out of a shared folder.
            ::fchmod(fd, lockModeFor(folder));
        } else if (errno == EEXIST) {
            fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        }
        if (fd >= 0) {
            struct stat status {};
            if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
                return fd;
            }
            error = S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
            ::close(fd);
        } else {
            error = errno;
            if (folderReadOnly(folder, error)) {
                return -1;
            }
            if (error != ELOOP && error != ENXIO) {  // a link or a socket is replaced
                break;
            }
        }
        if (error == EISDIR || ::unlink(file.c_str()) != 0) {
            break;
        }
    }
    refuseLock(folder, error);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd_ = openLockFile(folder);
    if (fd_ < 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(fd_);
            fd_ = -1;
            if (error != EWOULDBLOCK) {
                refuseLock(folder, error);  // a file system without locks
            }
            throw FolderBusy("Каталог \"" + folder.string() +
                             "\" занят: в нем работает другая программа Pelgor (окно или "
                             "pelgor-cli). Дождитесь окончания ее команды и повторите");
        }
        std::this_thread::sleep_for(Poll);
    }
    files::removeAbandonedTemporaries(folder);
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

#include "core/file_failures.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/errors.hpp"
#include "core/file_kind.hpp"
#include "core/file_system.hpp"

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

int operationsLeft = 0;  // 0: no failure armed
bool struck = false;
std::filesystem::path failingReplacement;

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

std::string otherKindAt(const std::filesystem::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return detail::kindText(status.st_mode);
}

namespace detail {

void failBecause(std::string_view action, const std::filesystem::path& path,
                 const std::string& reason) {
    throw IoError("Ошибка ввода-вывода: не удалось " + std::string(action) + " \"" + path.string() +
                  "\" (" + reason + ")");
}

void fail(std::string_view action, const std::filesystem::path& path, int error) {
    failBecause(action, path, reasonText(error));
}

// Unarmed, one test.
void step(std::string_view action, const std::filesystem::path& path) {
    if (operationsLeft != 0 && --operationsLeft == 0) {
        struck = true;
        fail(action, path, EIO);
    }
}

bool replacementFails(const std::filesystem::path& path) {
    return !failingReplacement.empty() && path == failingReplacement;
}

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

void refuseKind(const std::filesystem::path& path, const std::filesystem::path& target,
                mode_t mode) {
    std::string reason = "на этом месте " + kindText(mode);
    if (target != path) {
        reason += " \"" + target.string() + "\"";
    }
    failBecause("записать файл", path, reason + ", а не обычный файл; он оставлен как был");
}

void refuseReadOnly(const std::filesystem::path& path) {
    throw IoError("Ошибка ввода-вывода: не удалось записать файл \"" + path.string() +
                  "\" (файл защищен от записи; команда ничего в нем не изменила)");
}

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

}  // namespace detail

}  // namespace pelgor::files

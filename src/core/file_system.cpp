#include "core/file_system.hpp"

#include <dirent.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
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

// Counts an operation towards an armed failure; unarmed it is one test.
void step(std::string_view action, const std::filesystem::path& path) {
    if (operationsLeft != 0 && --operationsLeft == 0) {
        struck = true;
        fail(action, path, EIO);
    }
}

std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
    auto name = path.filename().string();
    return path.parent_path() / ("." + name + ".pelgor-tmp");
}

}  // namespace

void failOperation(int n) {
    operationsLeft = n;
    struck = false;
}

bool operationFailed() {
    return struck;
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

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    const auto temporary = temporaryBeside(path);
    step("создать файл", path);
    errno = 0;
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        fail("создать файл", path, errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        std::remove(temporary.c_str());
        fail("записать файл", path, error);
    }
    try {
        step("записать файл", path);
    } catch (const IoError&) {
        std::remove(temporary.c_str());
        throw;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        fail("записать файл", path, error);
    }
}

void appendBytes(const std::filesystem::path& path, std::string_view bytes) {
    step("открыть файл для дозаписи", path);
    errno = 0;
    std::FILE* out = std::fopen(path.c_str(), "ab");
    if (out == nullptr) {
        fail("открыть файл для дозаписи", path, errno);
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    const int writeError = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        fail("записать файл", path, written ? errno : writeError);
    }
}

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    writeBytes(path, joinLinesCrLf(lines));
}

void copy(const std::filesystem::path& from, const std::filesystem::path& to) {
    writeBytes(to, readBytes(from));
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(from, error);
    if (!error) {
        std::filesystem::last_write_time(to, modified, error);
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

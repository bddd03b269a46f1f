#include "files/file_digest.hpp"

#include <xxhash.h>

#include <system_error>

#include "core/file_system.hpp"

namespace pelgor {

std::size_t digestOf(std::string_view bytes) {
    return XXH3_64bits(bytes.data(), bytes.size());
}

bool fileHolds(const std::filesystem::path& file, std::size_t size, std::size_t digest) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) != size || error) {
        return false;
    }
    return digestOf(files::readBytes(file)) == digest;
}

}  // namespace pelgor

#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace pelgor {

// A 64-bit XXH3 digest of a file's bytes: fast enough to recognize a
// catalogue of millions of points at each of the computation's rounds.
std::size_t digestOf(std::string_view bytes);

// Whether `file` holds bytes of this size and digest.
bool fileHolds(const std::filesystem::path& file, std::size_t size, std::size_t digest);

}  // namespace pelgor

#pragma once

#include <filesystem>
#include <string>

namespace pelgor::files {

// What stands at the name (links followed) when it is something other than a
// regular file, in words ("каталог", "именованный канал" …); empty for a
// regular file or nothing.
std::string otherKindAt(const std::filesystem::path& path);

}  // namespace pelgor::files

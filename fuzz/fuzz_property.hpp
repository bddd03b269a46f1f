#pragma once

#include <string_view>

namespace pelgor::fuzz {

// Stops the run with the property and the file it broke.
[[noreturn]] void broken(std::string_view property, std::string_view file);

}  // namespace pelgor::fuzz

#include "fuzz_property.hpp"

#include <cstdio>
#include <cstdlib>

namespace pelgor::fuzz {

void broken(std::string_view property, std::string_view file) {
    std::fprintf(stderr, "PROPERTY BROKEN: %.*s (%.*s)\n", static_cast<int>(property.size()),
                 property.data(), static_cast<int>(file.size()), file.data());
    std::abort();
}

}  // namespace pelgor::fuzz

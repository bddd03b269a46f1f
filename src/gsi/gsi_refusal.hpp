#pragma once

#include <stdexcept>

namespace pelgor::gsi {

// A GSI file the import cannot take: the message (Russian) names the line,
// the word or the setup at fault. Nothing is written when it is raised.
class GsiRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pelgor::gsi

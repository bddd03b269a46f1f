#pragma once

#include <stdexcept>

namespace pelgor::raw {

// A raw file a reader cannot take: the message (Russian) names the line and
// the field at fault. Nothing is written when it is raised.
class RawRefusal : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pelgor::raw

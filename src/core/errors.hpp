#pragma once

#include <stdexcept>
#include <string>

namespace pelgor {

// A file operation failed or a number in a file could not be read. Ends the
// running command; the click boundary shows the message in an error box.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The text of an entry field is not a number.
class ConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace pelgor

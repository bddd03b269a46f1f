#pragma once

#include <string>
#include <variant>

namespace pelgor {

// An expected condition that ends a command before its end (a missing file,
// a point missing from the catalogue, a sheet in no layout): the front end
// shows the message as it is, in an information box or on standard error
// with exit status 1.
struct Stop {
    std::string message;
};

// A value, or the stop that kept it from being made.
template <class Value>
using OrStop = std::variant<Value, Stop>;

}  // namespace pelgor

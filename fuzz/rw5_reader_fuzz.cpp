// The RW5 reader on any bytes: it refuses with its own refusal or gives a
// survey the field book's reduction can take.
#include <cstddef>
#include <cstdint>

#include "raw/rw5_reader.hpp"
#include "raw_reader_property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return pelgor::fuzz::checkRawReader(data, size, pelgor::raw::readRw5, "RW5 file");
}

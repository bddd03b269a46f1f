// The Nikon RAW reader on any bytes: it refuses with its own refusal or gives a
// survey the field book's reduction can take.
#include <cstddef>
#include <cstdint>

#include "raw/nikon_raw_reader.hpp"
#include "raw_reader_property.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return pelgor::fuzz::checkRawReader(data, size, pelgor::raw::readNikonRaw, "Nikon RAW file");
}

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "raw/raw_units.hpp"

namespace pelgor::raw {

// Where a record stands, for the refusals: the make as messages name it
// ("RW5", "SDR", "Nikon RAW", "M5") and the file's line, from 1.
struct RecordPlace {
    std::string_view format;
    std::size_t line = 0;
};

// "Строка 7 файла RW5: " followed by what is wrong.
[[noreturn]] void refuseAt(const RecordPlace& place, const std::string& what);

// The same, quoting the field as the file has it.
[[noreturn]] void refuseField(const RecordPlace& place, std::string_view field,
                              const std::string& what);

// The values of one field. An empty (or blank) field gives nothing; a field
// that is no number in its unit is refused, quoting `shown` (the field as
// written, header included).

// An angle in decimal degrees reduced to [0, 360).
std::optional<double> angleField(const RecordPlace& place, std::string_view value, AngleUnit unit,
                                 std::string_view shown);

// A height or a coordinate in metres.
std::optional<double> lengthField(const RecordPlace& place, std::string_view value, LengthUnit unit,
                                  std::string_view shown);

// A measured distance in metres; zero or less was not measured and is
// refused, since it would reach the sheet as a leg no computation can take.
std::optional<double> distanceField(const RecordPlace& place, std::string_view value,
                                    LengthUnit unit, std::string_view shown);

}  // namespace pelgor::raw

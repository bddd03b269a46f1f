#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text_reader.hpp"

namespace pelgor {

// The catalogue's scratch file "obv.txt" as text: the first line with five
// blanks in front of it, then every line that is not blank with its words in
// reverse order (H, Y, X, name), all ended by CR LF.
struct ReversedCatalogue {
    std::string text;
    std::size_t pointCount = 0;  // the reversed point lines
};

ReversedCatalogue reverseCatalogueLines(std::string_view catalogueText);

// One point line of the reversed file.
struct ReversedPoint {
    std::string_view name;  // trimmed, cut to 8 bytes at a character boundary
    double x = 0;
    double y = 0;
    double h = 0;
};

// Reads H, Y and X, then takes the rest of the line as the name. The name
// views the reader's text. A number that cannot be read throws IoError
// naming the file and the line.
ReversedPoint readReversedPoint(TextReader& reader);

}  // namespace pelgor
